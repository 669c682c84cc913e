#pragma once
// One period row of the day editor strip: start and end hour and minute, hour 24 ending the day.
#include "svc_rec_recplan.h"
#include <QTime>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

class TimeSection : public QWidget
{
    Q_OBJECT
public:
    explicit TimeSection(QWidget* parent = nullptr);
    ~TimeSection() override;

    void LoadTime(const CPlanPeriodBean& period);
    void SaveTime(CPlanPeriodBean& period) const;
    void GetTimeRange(QTime& start, QTime& end) const;
    void SetError(bool error);
    // Two-digit form of an hour or minute edit.
    static void FormatEdit(QLineEdit* edit);

    QFrame* frame = nullptr;
    QLineEdit* oStartH = nullptr;
    QLineEdit* oStartM = nullptr;
    QLineEdit* oEndH = nullptr;
    QLineEdit* oEndM = nullptr;

signals:
    void editingFinished();

private slots:
    void OnStartHEditFinished();
    void OnStartMEditFinished();
    void OnEndHEditFinished();
    void OnEndMEditFinished();
    void OnTimeChanged();
};
