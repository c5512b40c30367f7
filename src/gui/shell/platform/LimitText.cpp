#include "shell/platform/LimitText.h"

#include "shell/TextRule.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class CodePointLimit final : public QValidator
{
public:
    CodePointLimit(int limit, QObject *parent)
        : QValidator(parent)
        , limit_(limit)
    {}

    // Whatever goes past the limit is dropped from what was just typed or pasted,
    // the characters right before the cursor.
    State validate(QString &input, int &position) const override
    {
        const qsizetype total = TextRule::len(input);
        if (total <= limit_)
            return Acceptable;
        const qsizetype cursor = TextRule::len(input.left(position));
        const qsizetype cut = qMin(total - limit_, cursor);
        const QString before = TextRule::left(input, cursor - cut);
        input = TextRule::left(before + TextRule::mid(input, cursor + 1, total), limit_);
        position = int(qMin(before.size(), input.size()));
        return Acceptable;
    }

private:
    int limit_;
};

} // namespace

void setLimitText(QLineEdit *field, int characters)
{
    field->setValidator(new CodePointLimit(characters, field));
}
