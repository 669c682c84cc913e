/*
 * AccessCtrlRcdFormUi gathers every widget pointer of the form, each null until it is set, and the
 * form reaches them all through ui. The form keeps the paging state (pageCount, totalCount) and
 * the page of CAcsLog records on show, which the RcdModelEx presents in tableViewRcd.
 * GetAuthorizationText is static, so the model calls it for its authorization column without
 * needing a form object.
 */
#pragma once
// "Entry/Exit Records" tab: searches the access records by time, door, person and card, shows
// them a page at a time and exports every match to a CSV file.
#include <QList>
#include <QWidget>
#include <string>
#include "CServiceManager.h"

class CustomEdit;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QPushButton;
class RcdModelEx;
class RcdViewEx;

// Widgets of the form.
struct AccessCtrlRcdFormUi
{
    QFrame* frame_7 = nullptr;
    QLabel* labelStartTime = nullptr;
    QDateTimeEdit* dateTimeEditStart = nullptr;
    QLabel* labelEndTime = nullptr;
    QDateTimeEdit* dateTimeEditEnd = nullptr;
    QPushButton* labelLast7Days = nullptr;
    QPushButton* labelLast1Months = nullptr;
    QPushButton* labelLast3Months = nullptr;
    QLabel* labelDoorName = nullptr;
    CustomEdit* lineEditDoorName = nullptr;
    QLabel* labelPeopleName = nullptr;
    CustomEdit* lineEditPersonName = nullptr;
    QLabel* labelCardNo = nullptr;
    CustomEdit* lineEditCardNo = nullptr;
    QFrame* frame_2 = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnReset = nullptr;
    QFrame* line = nullptr;
    QFrame* frame_3 = nullptr;
    QPushButton* btnExport = nullptr;
    QFrame* frame_6 = nullptr;
    RcdViewEx* tableViewRcd = nullptr;
    QFrame* frame_4 = nullptr;
    QLabel* labelTotalRecord = nullptr;
    QComboBox* comboBoxRecordNoPerPage = nullptr;
    QLabel* label_13 = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    CustomEdit* customEditPage = nullptr;
    QLabel* labelTotalPage = nullptr;
};

class AccessCtrlRcdForm : public QWidget
{
    Q_OBJECT
public:
    explicit AccessCtrlRcdForm(QWidget* parent = nullptr);
    ~AccessCtrlRcdForm() override;

    // Back to the empty state without asking the service.
    void ResetForm();
    // "--" when both are empty, else "Period:<period>  Locks:<locks>".
    static QString GetAuthorizationText(const std::string& period, const std::string& locks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnQuery_clicked();
    void on_btnReset_clicked();
    void on_btnExport_clicked();
    void onRcdViewHeaderClicked(int column);
    void on_btnFirst_clicked();
    void on_btnLast_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void currentIndexChangedSlot(int index);
    void currentPageChangedSlot(const QString& text);
    void getQueryCondition(CAcsLogQueryInfo& info);
    void queryRecords();
    void refreshRecords();
    void on_labelLast7Days_clicked();
    void on_labelLast1Months_clicked();
    void on_labelLast3Months_clicked();
    void setTimeOption();

private:
    void BuildUi();
    void UpdatePageControls();
    void ResetConditions();
    unsigned int PerPage() const;
    int PageNumber() const;
    int PageCountFor(unsigned int perPage) const;
    void CheckQuickRange(QPushButton* checked);
    void ShowFailure(const QString& text);

    // Owned by the form; null until the widgets are made.
    AccessCtrlRcdFormUi* ui = nullptr;
    RcdModelEx* model = nullptr;
    // The form starts on one empty page: pageCount is 1 while totalCount is still 0.
    int pageCount = 1;
    int totalCount = 0;
    // RcdModelEx keeps its own copy (rows), not a pointer to this list, so a change here reaches
    // the table only after the list is handed over again with SetRecords.
    QList<CAcsLog> records;
};
