#pragma once

#include <QString>

#include <cstring>
#include <optional>
#include <utility>

// The reasons a failed hand-off to the system carries.
namespace IoOutcomeReason {
inline QString orUnknown(const QString &reason)
{
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}
// The system's words for an errno value.
inline QString ofError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace IoOutcomeReason

// What a hand-off to the system gives back: its value when it worked, else the reason it
// failed in the system's words, never both and never neither. A failure without a reason
// gets a fixed one, so every failure can be logged. The routine that decides what a failure
// means logs its reason, once; those below it only pass it on. Discarding one is a warning.
template <typename T = void>
class [[nodiscard]] IoOutcome
{
public:
    static IoOutcome success(T value) { return IoOutcome(std::move(value), QString()); }
    static IoOutcome failure(const QString &reason)
    {
        return IoOutcome(std::nullopt, IoOutcomeReason::orUnknown(reason));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const & { return *value_; }
    T &&value() && { return std::move(*value_); }
    T valueOr(T fallback) const { return value_.value_or(std::move(fallback)); }

    // Empty when ok().
    const QString &reason() const { return reason_; }

private:
    IoOutcome(std::optional<T> value, QString reason)
        : value_(std::move(value))
        , reason_(std::move(reason))
    {}

    std::optional<T> value_;
    QString reason_;
};

// A hand-off that gives nothing back but whether it worked.
template <>
class [[nodiscard]] IoOutcome<void>
{
public:
    static IoOutcome success() { return IoOutcome(QString()); }
    static IoOutcome failure(const QString &reason)
    {
        return IoOutcome(IoOutcomeReason::orUnknown(reason));
    }
    static IoOutcome systemFailure(int error) { return failure(IoOutcomeReason::ofError(error)); }

    bool ok() const { return reason_.isEmpty(); }
    explicit operator bool() const { return ok(); }

    // Empty when ok().
    const QString &reason() const { return reason_; }

private:
    explicit IoOutcome(QString reason)
        : reason_(std::move(reason))
    {}

    QString reason_;
};
