#pragma once

#include <QString>
#include <QStringList>

// Text as the search compares it: the compatibility decomposition without its
// combining marks, case folded, so that "Élan", "ÉLAN" and "elan" read alike.
QString FoldForSearch(const QString& text);

// The words of a typed search, folded, split at white space.
QStringList SearchWords(const QString& typed);

// A typed search: a task matches when its folded text and note (as
// FoldForSearch gives them, joined by a line break) hold every word, in any order.
class TTaskSearch final
{
public:
    void SetQuery(const QString& typed);
    // No words: every task matches.
    bool IsEmpty() const { return FWords.isEmpty(); }
    bool Matches(const QString& folded) const;

private:
    QStringList FWords;
};
