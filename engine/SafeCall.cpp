/*
 * Turns a caught exception into an error log line and a type_info into readable text.
 */
#include "engine/SafeCall.h"

#include "engine/Debug.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

void LogException(std::string_view context, std::exception_ptr error) noexcept {
    try {
        std::string what = "unknown exception";
        // Rethrowing is how the stored exception's type is recovered; a null pointer or a type not
        // derived from std::exception keeps the default text.
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::string line = "Exception in ";
        line.append(context);
        line += ": ";
        line += what;
        Debug::LogError(line);
    } catch (...) {
        // Out of memory while logging: nothing sensible is left to do.
    }
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the owner releases it with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace engine
