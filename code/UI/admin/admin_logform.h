/*
 * Declares the operation log page, a PageForm that is also an IObserver of CEventBean. It has a
 * checkbox with an edit, combo box or time edits for each query condition, a TableViewEx shown
 * through a LogModel, and first, previous, next, last and refresh buttons with a page edit, page
 * label and page size combo. The records, counts and page numbers it keeps are the state its query
 * and paging slots share.
 */
#pragma once
// Operation log page: conditions, the hits of the last query page by page, details and
// export of every hit.
#include "page_form.h"
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_rec_oplog.h"
#include <QList>
#include <QModelIndex>

// Forward declarations are enough because this header holds only pointers to these classes.
class CustomEdit;
class CustomIconBtn;
class LogModel;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QPushButton;
class TableViewEx;

class LogForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit LogForm(QWidget* parent = nullptr);
    ~LogForm() override;

    void RefreshPage() override;
    void Update(CEventBean* event) override;

    static QString GetLogTypeText(int value);
    static QString GetLogModuleText(int value);

    // Returns the stored pointer, which is null until the form sets it.
    LogModel* Model() const { return model; }

signals:
    void log_event(int type);

public slots:
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_detailInfoBtn_clicked();
    void on_exportBtn_clicked();
    void on_firstPageBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_refeshBtn_clicked();
    void on_cbxPage_currentIndexChanged(const QString&);
    void readTableData_slot(const QModelIndex&);
    void mouseEnterLogView(const QModelIndex& index);
    void setCurrentPage();

private:
    void SetupUi();
    void InitControls();
    void ResetTimes();
    void QueryLog(const QString& condition);
    void OnLogEvent(int type);

    QFrame* logTopFrame = nullptr;
    QCheckBox* userCheckBox = nullptr;
    QCheckBox* subjectCheckBox = nullptr;
    QCheckBox* devNameCheckBox = nullptr;
    QCheckBox* OpCheckBox = nullptr;
    QCheckBox* ResultCheckBox = nullptr;
    QCheckBox* timeCheckBox = nullptr;
    CustomEdit* editUser = nullptr;
    CustomEdit* editDevName = nullptr;
    QComboBox* cbxSubject = nullptr;
    QComboBox* cbxOper = nullptr;
    QComboBox* cbxResult = nullptr;
    QComboBox* cbxPage = nullptr;
    QDateTimeEdit* startTimeEdit = nullptr;
    QDateTimeEdit* endTimeEdit = nullptr;
    QPushButton* queryBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    QFrame* line = nullptr;
    CustomIconBtn* detailInfoBtn = nullptr;
    CustomIconBtn* exportBtn = nullptr;
    TableViewEx* logTableView = nullptr;
    QPushButton* firstPageBtn = nullptr;
    QPushButton* prevBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* lastBtn = nullptr;
    QPushButton* refeshBtn = nullptr;
    CustomEdit* pageEdit = nullptr;
    QLabel* pageLabel = nullptr;

    LogModel* model = nullptr;
    // Paging state: recordCount and pageCount are unsigned, pageSize and currentPage signed, so
    // any expression mixing them is computed in unsigned arithmetic.
    QList<CLogBean> records;
    unsigned int recordCount = 0;
    int pageSize = 0;
    unsigned int pageCount = 0;
    int currentPage = 0;
};
