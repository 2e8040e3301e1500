// The clock and the date as the configuration's time and date pictures
// write them.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/text.h"

namespace zl::zelmor::ui {

// The time picture (h, hh, H, HH, m, mm, s, ss, t, tt; "HH:mm" when
// empty), at most 16 characters.
QString ClockText(const Text& timeFormat, const QTime& time);

// The date picture (d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy;
// "dd/MM/yyyy" when empty) with English day and month names, at most 40
// characters. Text between single quotes is taken as it stands.
QString DateText(const Text& dateFormat, const QDate& date);

}  // namespace zl::zelmor::ui
