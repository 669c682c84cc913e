#pragma once
// Picks one holiday date from a calendar.
#include "dialog_ex.h"
#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

class AddHolidayDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit AddHolidayDlg(QWidget* parent = nullptr);
    ~AddHolidayDlg() override;

    // "yyyy-MM-dd"; also kept as the date OK hands back.
    QString FormatDate(const QDate& date);
    QString GetDate() const { return m_strDate; }

    QCalendarWidget* calendarWidget = nullptr;
    QLabel* nameLable = nullptr;
    QLabel* timeLable = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancleBtn = nullptr;

signals:
    void date_sig(QString date);

public slots:
    void setDate_slot();
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    QString m_strDate;
};
