#pragma once
// Automation dates (days since 30 December 1899 as a double; the fraction is the time of
// day) and their date test and conversions.
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace runtime {

// True when text is a date: ISO "yyyy-MM-dd" with optional "[ T]hh:mm[:ss]", the patterns
// that format produces for dates ("dd/MM/yyyy", "yyyy/MM/dd", "dd-MMM-yyyy",
// "dddd, d MMMM yyyy", "MMM d, yyyy", with "HH:mm:ss" or "hh:mm tt" after them), day first
// for an ambiguous "n/n/yyyy" (month first only when that alone makes a date: "12/25/2021"),
// "/", "-" or "." between the numbers, English month and weekday names (weekdays are not
// checked), a time alone ("10:30"), optional surrounding spaces. Two-digit years are 1930 to
// 2029; years 100 to 9999. A day and month without a year are not a date.
bool isDate(const QString& text);
// The automation date of a text isDate accepts; Type mismatch (13) otherwise.
double toDate(const QString& text);
bool tryToDate(const QString& text, double& date);
bool tryToDate(QStringView text, double& date);
// As tryToDate, but a date of three plain numbers is read in the given order of day (d),
// month (M) and year (y), such as "Mdy" for "03/05/2021" written as month/day/year; false
// also when those numbers make no date in that order, or order is no arrangement of "dMy".
bool tryToDateInOrder(const QString& text, QStringView order, double& date);

// True when date lies in the automation date range, 1 January 100 to 31 December 9999.
bool isDateInRange(double date);

// Text form of an automation date as the run-time shows it: "dd/MM/yyyy", with
// " hh:mm:ss" when it has a time of day, and the time alone when the date part is 0.
QString dateText(double date);

double fromQDateTime(const QDateTime& value);
QDateTime toQDateTime(double date);
double fromYmdHms(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The current date (no time of day) and the current date and time.
double today();
double now();

// Whole seconds from a to b (b - a), rounded to the nearest second.
int64_t secondsBetween(double a, double b);

} // namespace runtime
