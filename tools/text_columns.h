#pragma once

#include <QString>

// Line lengths of the result box's texts, counted in columns: Chinese,
// Japanese and Korean characters take two and may be broken between, as
// those languages put no blanks between words.
namespace text_columns {

bool isWide(QChar c);
int columns(const QString &text);
// How two pieces of a line are joined: a blank, or nothing between wide
// characters.
QString joined(const QString &left, const QString &right);

} // namespace text_columns
