#include "Platform/DateRangePicker/DayEdit.h"

#include <QKeyEvent>
#include <QLocale>

namespace {

// A key that types a separator of the field's format: anything printed that is neither a digit nor a
// letter (a slash, a dot, a dash, a space).
bool typesSeparator(const QKeyEvent& event) {
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint() && !text.at(0).isLetterOrNumber();
}

} // namespace

DayEdit::DayEdit(QWidget* parent) : QDateEdit(parent) {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy")); // four-digit years, never 21 for 2021
    }
    setDisplayFormat(format);
}

void DayEdit::focusInEvent(QFocusEvent* event) {
    movedOnByItself_ = false;
    QDateEdit::focusInEvent(event);
}

void DayEdit::keyPressEvent(QKeyEvent* event) {
    if (movedOnByItself_ && typesSeparator(*event)) {
        // The section before is done already: the separator closes it, and the cursor stays.
        movedOnByItself_ = false;
        event->accept();
        return;
    }
    const int sectionBefore = currentSectionIndex();
    const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
    QDateEdit::keyPressEvent(event);
    movedOnByItself_ = digit && currentSectionIndex() != sectionBefore;
}
