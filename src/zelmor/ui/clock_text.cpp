/*
 * Turns the configuration's time and date pictures into display text. Time pictures are rewritten
 * into Qt's own format letters and given to QTime. Date pictures are parsed here into quoted text
 * and runs of one letter. Each run is looked up in a table of writers that use a fixed United
 * States English locale, so names do not follow the system locale.
 */
#include "zelmor/ui/clock_text.h"

#include <QLocale>

namespace zl::zelmor::ui {

namespace {

// A run of one letter of the date picture and what it writes.
struct DatePart {
  QChar letter;
  // The table lists a count-0 entry after its exact counts for the same letter.
  int count;  // 0: any longer run
  QString (*write)(const QDate&);
};

const QLocale& English() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

const DatePart kDateParts[] = {
    {u'd', 1, [](const QDate& d) { return QString::number(d.day()); }},
    {u'd', 2, [](const QDate& d) { return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')); }},
    {u'd', 3, [](const QDate& d) { return English().dayName(d.dayOfWeek(), QLocale::ShortFormat); }},
    {u'd', 0, [](const QDate& d) { return English().dayName(d.dayOfWeek(), QLocale::LongFormat); }},
    {u'M', 1, [](const QDate& d) { return QString::number(d.month()); }},
    {u'M', 2, [](const QDate& d) { return QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')); }},
    {u'M', 3, [](const QDate& d) { return English().monthName(d.month(), QLocale::ShortFormat); }},
    {u'M', 0, [](const QDate& d) { return English().monthName(d.month(), QLocale::LongFormat); }},
    {u'y', 1, [](const QDate& d) { return QString::number(d.year() % 100); }},
    {u'y', 2, [](const QDate& d) { return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')); }},
    {u'y', 0, [](const QDate& d) { return QString::number(d.year()); }},
};

const DatePart* FindDatePart(QChar letter, int count) {
  const DatePart* longer = nullptr;
  for (const DatePart& part : kDateParts) {
    if (part.letter != letter) continue;
    // An exact count wins; otherwise the letter's count-0 writer is used, so "yyy" writes the full
    // year and "ddddd" the long day name. Letters not in the table give null and are copied as
    // written.
    if (part.count == count) return &part;
    if (part.count == 0) longer = &part;
  }
  return longer;
}

}  // namespace

QString ClockText(const Text& timeFormat, const QTime& time) {
  // The handheld's "t"/"tt" (A or AM) are Qt's "A"/"AP"; the rest agrees.
  QString format = QString::fromStdU16String(timeFormat);
  // "tt" must be replaced first; replacing single 't' first would turn "tt" into "AA".
  format.replace(QStringLiteral("tt"), QStringLiteral("AP")).replace(QLatin1Char('t'), QLatin1Char('A'));
  const QString text = time.toString(format.isEmpty() ? QStringLiteral("HH:mm") : format);
  // Text past 16 characters is cut off.
  return text.left(16);
}

QString DateText(const Text& dateFormat, const QDate& date) {
  const QString format =
      dateFormat.empty() ? QStringLiteral("dd/MM/yyyy") : QString::fromStdU16String(dateFormat);
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      const qsizetype close = format.indexOf(u'\'', i + 1);
      const qsizetype end = close < 0 ? format.size() : close;
      // The quotes themselves are dropped, an unclosed quote takes the rest of the picture, and
      // two quotes in a row write nothing.
      out += format.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (const DatePart* part = FindDatePart(c, static_cast<int>(run))) {
      out += part->write(date);
    } else {
      out += format.mid(i, run);
    }
    i += run;
  }
  // Text past 40 characters is cut off.
  return out.left(40);
}

}  // namespace zl::zelmor::ui
