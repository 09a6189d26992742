#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Writes the exception being handled (or an unknown one) to the error log as "Exception in <context>: <what>".
void LogException(std::string_view context, std::exception_ptr error) noexcept;

// Runs fn and keeps any exception from escaping: it is written to the error log and false is returned.
// describe() builds the context text, and only when something was thrown.
template <class F, class Describe>
    requires std::is_invocable_v<F&>
bool SafeInvoke(F&& fn, Describe&& describe) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        try {
            LogException(describe(), error);
        } catch (...) {
            LogException("an error handler", error);
        }
        return false;
    }
}

template <class F>
bool SafeInvoke(std::string_view context, F&& fn) noexcept {
    return SafeInvoke(static_cast<F&&>(fn), [context] { return std::string(context); });
}

// A readable C++ type name of a polymorphic object, for log lines.
std::string TypeName(const std::type_info& type);

} // namespace engine
