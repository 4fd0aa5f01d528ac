#pragma once

#include <QString>
#include <vector>

namespace urec {

// One translatable user text: its catalogue identifier ("urec.<name>") and
// its built-in English text. Text() gives the text in the language loaded at start.
class TUserText final
{
public:
    constexpr TUserText(const char* identifier, const char* english)
        : FIdentifier(identifier), FEnglish(english)
    {
    }

    QString Identifier() const { return QString::fromUtf8(FIdentifier); }
    QString English() const { return QString::fromUtf8(FEnglish); }
    QString Text() const;

private:
    const char* FIdentifier;
    const char* FEnglish;
};

} // namespace urec
