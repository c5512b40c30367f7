#pragma once

#include <stdexcept>
#include <string>

// The program's failures that no routine handles itself travel as these and end
// in one of the numbered catch-all handlers.
class RuntimeException : public std::runtime_error
{
public:
    explicit RuntimeException(const std::string &text)
        : std::runtime_error(text)
    {}
};

class NilObjectException : public RuntimeException
{
public:
    NilObjectException()
        : RuntimeException("NilObjectException")
    {}
    explicit NilObjectException(const std::string &detail)
        : RuntimeException("NilObjectException: " + detail)
    {}
};

class IOException : public RuntimeException
{
public:
    explicit IOException(const std::string &detail)
        : RuntimeException("IOException: " + detail)
    {}
};
