#pragma once
// Typing into a date or time box: a time typed whole with its separators, as in
// "2026/12/15 08:01:00", fills the box's sections in turn, whether one section or the whole
// text was selected. Installed on every box that takes typed times.
#include <QObject>

class QDateTimeEdit;

class TypedTimeFilter : public QObject
{
    Q_OBJECT
public:
    // Once per box; the filter goes with the box.
    static void Install(QDateTimeEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypedTimeFilter(QDateTimeEdit* box);
};
