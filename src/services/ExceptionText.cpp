/*
 * Gives the class name and message of an exception. The name comes from the dynamic type, so a
 * caught base reference still yields the derived class: "Platform::EUserFileError" becomes
 * "EUserFileError".
 */
#include "services/ExceptionText.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

QString ExceptionClassName(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString name = QString::fromUtf8(status == 0 ? demangled.get() : mangled);
    // Drop namespaces: the journal shows the class's own name.
    return name.section(QStringLiteral("::"), -1);
}

QString ExceptionMessage(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}
