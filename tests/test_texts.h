#pragma once

#include <QString>

#include <string_view>

// Shared by the test programs: the core's texts as Qt strings, and the list
// entries written the way the program writes them.
namespace texts {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The one-decimal text of a whole number of tenths, "12,3" for 123, written
// without going through a double.
inline QString tenthsText(int tenths)
{
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace texts
