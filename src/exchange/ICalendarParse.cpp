#include "exchange/ICalendarParse.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"
#include "store/TaskLimits.h"

#include <QByteArrayView>

namespace {

// How deep components may nest: a calendar, a to-do, its alarm, with ample
// room for other programs' own components.
constexpr int kMaxDepth = 32;

// The text of a logical line before its first ':' or ';'.
QByteArrayView HeadOf(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.first(end);
}

// A text property's value as libical reads it: after the first ':' outside
// quotes, with an escape ("\n", "\," ...) as the one byte it stands for. An
// escape that libical does not know is kept whole.
QByteArray TextValue(QByteArrayView line)
{
    qsizetype position = 0;
    bool quoted = false;
    while (position < line.size() && (quoted || line[position] != ':')) {
        if (line[position] == '"')
            quoted = !quoted;
        ++position;
    }
    QByteArray value;
    for (++position; position < line.size(); ++position) {
        const char next = position + 1 < line.size() ? line[position + 1] : '\0';
        if (line[position] == '\\' && QByteArrayView("nN\\;,").contains(next)) {
            value += next == 'n' || next == 'N' ? '\n' : next;
            ++position;
        } else {
            value += line[position];
        }
    }
    return value;
}

// Follows BEGIN and END through the logical lines as libical reads them (a CR,
// an LF or both end a line; a line that starts with a space or a tab goes on
// with the one before), so that libical never nests deeper than the count:
// a BEGIN counts in any spelling libical might take, an END only in those it
// surely takes (at the line's very start, with a value). Lines are counted by
// their LF, as the file's readers count them. A SUMMARY or DESCRIPTION is
// measured on the way.
void CheckLogicalLines(const QByteArray& text)
{
    int depth = 0;
    int line = 1;
    int logicalLine = 1;
    QByteArray logical;
    const auto take = [&] {
        const QByteArrayView head = HeadOf(logical);
        const QByteArrayView name = head.trimmed();
        const bool begin = name.compare("BEGIN", Qt::CaseInsensitive) == 0;
        const bool end = name.compare("END", Qt::CaseInsensitive) == 0 && head.startsWith(name) &&
                         logical.contains(':');
        if (begin && ++depth > kMaxDepth)
            throw EExchangeError(logicalLine,
                                 QStringLiteral("components nested deeper than %1").arg(kMaxDepth));
        if (end && depth > 0)
            --depth;
        // A task's text or note, in whichever component it stands, as the
        // task would hold it: a byte that is not UTF-8 becomes the three of
        // U+FFFD.
        if (logical.size() * 3 > TaskLimits::kMaxFieldBytes &&
            (name.compare("SUMMARY", Qt::CaseInsensitive) == 0 ||
             name.compare("DESCRIPTION", Qt::CaseInsensitive) == 0))
            CheckFieldSize(Utf8Text(TextValue(logical)), logicalLine);
    };
    qsizetype position = 0;
    while (position < text.size()) {
        qsizetype end = position;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView physical(text.constData() + position, end - position);
        if (physical.startsWith(' ') || physical.startsWith('\t')) {
            logical += physical.sliced(1);
        } else {
            take();
            logical = physical.toByteArray();
            logicalLine = line;
        }
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n') {
            ++end;
            ++line;
        }
        position = end;
    }
    take();
}

} // namespace

void CheckICalendar(const QByteArray& text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        throw EExchangeError(int(text.first(nul).count('\n')) + 1, QStringLiteral("a NUL byte"));
    CheckLogicalLines(text);
}

TIcalComponent ParseICalendar(const QByteArray& text)
{
    CheckICalendar(text);
    QByteArray data = text;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return TIcalComponent(data.isEmpty() ? nullptr : icalparser_parse_string(data.constData()));
}

std::vector<icalcomponent*> TodosOf(icalcomponent* root, bool nested)
{
    std::vector<icalcomponent*> todos;
    if (!root)
        return todos;
    // The components whose children are still to visit, each with its own
    // place among them.
    std::vector<icalcompiter> open;
    const auto visit = [&](icalcomponent* component) {
        const bool todo = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
        if (todo)
            todos.push_back(component);
        if (!todo || nested)
            open.push_back(icalcomponent_begin_component(component, ICAL_ANY_COMPONENT));
    };
    visit(root);
    while (!open.empty()) {
        icalcomponent* child = icalcompiter_deref(&open.back());
        if (!child) {
            open.pop_back();
            continue;
        }
        icalcompiter_next(&open.back());
        visit(child);
    }
    return todos;
}
