/*
 * Reduces text and query to one accent-free, case-free form and looks for each query word in the
 * text, which must be folded beforehand.
 */
#include "store/TaskSearch.h"

#include <algorithm>

QString FoldForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // "É" decomposes into "E" and a combining accent; dropping the accent leaves "E".
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    }
    return kept.toCaseFolded();
}

QStringList SearchWords(const QString& typed)
{
    return FoldForSearch(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void TTaskSearch::SetQuery(const QString& typed)
{
    FWords = SearchWords(typed);
}

bool TTaskSearch::Matches(const QString& folded) const
{
    // Words match as substrings, so "lan" finds "elan".
    return std::all_of(FWords.cbegin(), FWords.cend(),
                       [&folded](const QString& word) { return folded.contains(word); });
}
