/*
 * Declares a page widget that also observes service events of type CEventBean, which reach it
 * through Update. The chosen library, page number, page count, total and loaded members are fields
 * shared by the private query, paging and fill methods. The accessors expose that state read-only.
 * Slots for the navigation buttons, page-size combo, view toggles and check boxes work on the same
 * fields. The form's widgets are plain pointers that start as null.
 */
#pragma once
// Face library page: library type and library on the left with the custom attributes; the
// chosen library's members one page at a time as a table or as picture tiles on the right.
#include "CServiceManager.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class CustomEdit;
class CustomIconBtn;
class FaceCustomProperty;
class FaceLibList;
class FaceLibMemberDelegate;
class FaceLibMemberViewEx;
class FaceLibMemeberModel;
class PicTableWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// QWidget has to come first in the base list, because moc needs the QObject-derived base first for
// Q_OBJECT to work.
class FaceLibForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceLibForm(QWidget* parent = nullptr);
    ~FaceLibForm() override;

    void ResetPage();
    // Overrides the IObserver hook, so the form receives events as raw CEventBean pointers rather
    // than through a Qt signal.
    void Update(CEventBean* event) override;

    // Texts of the face module, translated in this class's context.
    static QString GenderText(bool male);
    // These are static, so other face widgets can get the same translated texts without a
    // FaceLibForm instance.
    static QString LibTypeText(int type);
    static QString IdTypeText(int type);
    static QString TemplateColText(int column);

    // State the tests read.
    qint64 CurrentLib() const { return m_nCurLib; }
    int CurrentPage() const { return m_nCurPage; }
    int PageCount() const { return m_nPageCount; }
    int Total() const { return m_nTotal; }
    // Returns a const reference, so a caller sees later reloads of the list and must not keep the
    // reference past the form's lifetime.
    const QList<CFaceInfo>& Members() const { return m_listMembers; }
    FaceLibMemeberModel* Model() const { return m_pModel; }

private slots:
    void OnMembersChanged(const std::list<EventIdItem>& items);
    void OnQueryLib(qint64 lLibId);
    void on_oBlackBtn_clicked();
    void on_oWhiteBtn_clicked();
    void on_btnPic_clicked();
    void on_btnTable_clicked();
    void on_perPageNumberCombo_activated(int index);
    void on_btnDownload_clicked();
    void on_btnImport_clicked();
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_btnDel_clicked();
    void OnoTitleclicked(bool bChecked);
    void OnAllChkChanged();
    void OnCurrentPageChanged();

public slots:
    void OnPicCheckStateChanged();
    void OnCheckAll(int column);
    void mouseEnterEncView(QModelIndex index);
    void OnEditMember(int row);
    void OnDelMember(int row);
    void OnRefreshLater(bool suspend, bool bRefresh);

private:
    void BuildForm();
    void UpdateHeader();
    void SetLibType(int type);
    void RefreshView();
    void QueryLib(qint64 lib);
    void QueryPage();
    void RunQuery(qint64 lib, int pageSize, int firstIndex);
    void UpdatePaging();
    void FillPictures();
    int PageSize() const;
    bool LibInUse();

    QButtonGroup* m_pTypeGroup = nullptr;
    FaceLibMemeberModel* m_pModel = nullptr;
    bool m_bRefreshSuspended = false;
    int m_nTotal = 0;
    // Paging starts at page 1 of 1 with a total of 0, and m_nCurLib starts at -1, the value
    // FaceLibList::CurrentLib returns when no library is selected.
    int m_nPageCount = 1;
    int m_nCurPage = 1;
    qint64 m_nCurLib = -1;
    int m_nLibType = 0;
    QList<CFaceInfo> m_listMembers;

    // Widgets of the form.
    QFrame* oLeftPanel = nullptr;
    // Widget pointers are not owned through smart pointers; they start null, so nothing may use
    // them before the form has created its widgets.
    QPushButton* oBlackBtn = nullptr;
    QPushButton* oWhiteBtn = nullptr;
    FaceLibList* oLibList = nullptr;
    QPushButton* oTitle = nullptr;
    FaceCustomProperty* oProperty = nullptr;
    QCheckBox* AllChk = nullptr;
    CustomIconBtn* btnDel = nullptr;
    QPushButton* btnImport = nullptr;
    CustomIconBtn* btnDownload = nullptr;
    QPushButton* btnTable = nullptr;
    QPushButton* btnPic = nullptr;
    PicTableWidget* tableWidget = nullptr;
    FaceLibMemberViewEx* tableView = nullptr;
    QFrame* frameRightB = nullptr;
    QComboBox* perPageNumberCombo = nullptr;
    QPushButton* homeBtn = nullptr;
    QPushButton* prevBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* lastBtn = nullptr;
    CustomEdit* pageEdit = nullptr;
    QLabel* totalNumberLable = nullptr;
};
