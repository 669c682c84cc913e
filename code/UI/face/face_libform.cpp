/*
 * Face library page. The left side switches between library types 0 and 1, lists the libraries of
 * that type and shows the custom attribute tree. The right side shows the selected library's
 * members a page at a time, either in a table backed by m_listMembers or as picture tiles.
 * Choosing a library, a page or a page size runs FaceQueryLib and refills the list, and
 * member-change events requery the shown library unless an import has put refresh on hold through
 * OnRefreshLater. Import, delete and edit first refuse a library that is in use.
 */
#include "face_libform.h"
#include "common_csv_text.h"
#include "common_export_dir.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "face_customproperty.h"
#include "face_importdlg.h"
#include "face_libdlg.h"
#include "face_liblist.h"
#include "face_libmemberdelegate.h"
#include "face_libmemberdlg.h"
#include "face_libmembermodel.h"
#include "face_libmemberviewex.h"
#include "face_showpictruewdt.h"
#include "my_messagbox.h"
#include "pic_tablewidget.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Event types compared with CEventBean::type in Update: one for attribute changes, one for member
// changes.
constexpr int kEventProps = 80;
constexpr int kEventMembers = 81;
// Number of picture tiles in each row of picture mode.
constexpr int kTileColumns = 8;
// Result code looked up in TxtErrCode when the template file fails to write.
constexpr int kErrIo = 6;

void Log(int level, int line, const QString& text)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/face_libform", line, text);
}

// Message shown by LibInUse before it refuses a change.
QString InUseText()
{
    return FaceLibForm::tr("This face library is in use and cannot be edited.");
}
} // namespace

// ---- texts of the face module ----------------------------------------------------------------

QString FaceLibForm::GenderText(bool male)
{
    return male ? tr("Male") : tr("Female");
}

// Only types 0 and 1 are known; any other type is logged and gives an empty string.
QString FaceLibForm::LibTypeText(int type)
{
    switch (type) {
    case 0:
        return tr("Blacklist");
    case 1:
        return tr("Whitelist");
    default:
        Log(3, __LINE__, QStringLiteral("Invalid face type [%1]").arg(type));
        return QString();
    }
}

QString FaceLibForm::IdTypeText(int type)
{
    switch (type) {
    case 0:
        return tr("ID");
    case 1:
        return tr("Passport");
    case 2:
        return tr("Driver's License");
    case 3:
        return tr("Other");
    // Unknown types are logged and then shown like type 3.
    default:
        Log(3, __LINE__, QStringLiteral("Invalid ID type [%1]").arg(type));
        return tr("Other");
    }
}

// Header texts of the member template. on_btnDownload_clicked writes them and
// ImportBackground::ParseLine finds columns by them, both through tr at run time, so a template
// matches only under the UI language it was written in. The gender and ID type texts describe the
// values ParseColumn accepts.
QString FaceLibForm::TemplateColText(int column)
{
    switch (column) {
    case 0:
        return tr("Name");
    case 1:
        return tr("Gender (0-Male 1-Female)");
    case 2:
        return tr("Date of Birth (yyyy/M/d)");
    case 3:
        return tr("Country");
    case 4:
        return tr("Province");
    case 5:
        return tr("City");
    case 6:
        return tr("ID Type (0-ID 1-Passport 2-Driver's License)");
    case 7:
        return tr("ID No.");
    case 8:
        return tr("Image Path");
    default:
        Log(3, __LINE__, QStringLiteral("Invalid template col [%1]").arg(column));
        return QString();
    }
}

// ---- the page -------------------------------------------------------------------------------

void FaceLibForm::BuildForm()
{
    setObjectName(QStringLiteral("FaceLibForm"));
    resize(845, 500);
    auto* horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);

    // Left panel: the type buttons, the library list of that type, and the custom attribute tree
    // under a folding title.
    oLeftPanel = new QFrame(this);
    oLeftPanel->setFixedWidth(250);
    auto* verticalLayout = new QVBoxLayout(oLeftPanel);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(oLeftPanel);
    auto* horizontalLayout_5 = new QHBoxLayout(frame);
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    // The two type buttons select types 0 and 1 through on_oBlackBtn_clicked and
    // on_oWhiteBtn_clicked.
    oBlackBtn = new QPushButton(tr("Blacklist"), frame);
    oWhiteBtn = new QPushButton(tr("Whitelist"), frame);
    horizontalLayout_5->addWidget(oBlackBtn);
    horizontalLayout_5->addWidget(oWhiteBtn);
    horizontalLayout_5->addStretch(1);
    verticalLayout->addWidget(frame);
    oLibList = new FaceLibList(oLeftPanel);
    verticalLayout->addWidget(oLibList, 1);
    oTitle = new QPushButton(tr("Custom Attribute"), oLeftPanel);
    verticalLayout->addWidget(oTitle);
    oProperty = new FaceCustomProperty(oLeftPanel);
    oProperty->setMaximumHeight(170);
    verticalLayout->addWidget(oProperty);
    horizontalLayout_3->addWidget(oLeftPanel);

    auto* verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setSpacing(0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(10, 6, 6, 10);
    AllChk = new QCheckBox(tr("Select All"), this);
    AllChk->setObjectName(QStringLiteral("AllChk"));
    AllChk->setMinimumWidth(80);
    btnDel = new CustomIconBtn(this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setText(tr("Delete"));
    btnImport = new QPushButton(tr("Import"), this);
    btnDownload = new CustomIconBtn(this);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    btnDownload->setText(tr("Download Template"));
    btnDel->setMinimumWidth(80);
    btnImport->setMinimumWidth(100);
    btnDownload->setMinimumWidth(100);
    // The three action buttons share one height limit and one icon size.
    for (QPushButton* b : {static_cast<QPushButton*>(btnDel), btnImport, static_cast<QPushButton*>(btnDownload)}) {
        b->setMaximumHeight(30);
        b->setIconSize(QSize(24, 24));
    }
    horizontalLayout->addWidget(AllChk);
    horizontalLayout->addWidget(btnDel);
    horizontalLayout->addWidget(btnImport);
    horizontalLayout->addWidget(btnDownload);
    horizontalLayout->addStretch(1);
    auto* horizontalLayout_6 = new QHBoxLayout;
    horizontalLayout_6->setSpacing(0);
    btnTable = new QPushButton(this);
    btnPic = new QPushButton(this);
    btnTable->setObjectName(QStringLiteral("btnTable"));
    btnPic->setObjectName(QStringLiteral("btnPic"));
    btnTable->setToolTip(tr("Table"));
    btnPic->setToolTip(tr("Picture"));
    horizontalLayout_6->addWidget(btnTable);
    horizontalLayout_6->addWidget(btnPic);
    horizontalLayout->addLayout(horizontalLayout_6);
    verticalLayout_2->addLayout(horizontalLayout);

    auto* frame_2 = new QFrame(this);
    auto* horizontalLayout_7 = new QHBoxLayout(frame_2);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    // The picture table and the member table view share this frame; the two view buttons show one
    // and hide the other.
    tableWidget = new PicTableWidget(frame_2);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    tableWidget->verticalHeader()->hide();
    tableView = new FaceLibMemberViewEx(frame_2);
    tableView->setObjectName(QStringLiteral("tableView"));
    horizontalLayout_7->addWidget(tableWidget);
    horizontalLayout_7->addWidget(tableView);
    verticalLayout_2->addWidget(frame_2, 1);

    frameRightB = new QFrame(this);
    frameRightB->setFixedHeight(45);
    frameRightB->setFrameShape(QFrame::NoFrame);
    auto* horizontalLayout_16 = new QHBoxLayout(frameRightB);
    horizontalLayout_16->addStretch(1);
    auto* horizontalLayout_15 = new QHBoxLayout;
    horizontalLayout_15->setSpacing(40);
    auto* horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setSpacing(3);
    perPageNumberCombo = new QComboBox(frameRightB);
    perPageNumberCombo->setObjectName(QStringLiteral("perPageNumberCombo"));
    perPageNumberCombo->setMaximumWidth(60); // room for "32" beside the style's arrow
    horizontalLayout_4->addWidget(perPageNumberCombo);
    horizontalLayout_4->addWidget(new QLabel(tr("Per Page"), frameRightB));
    horizontalLayout_15->addLayout(horizontalLayout_4);
    auto* horizontalLayout_14 = new QHBoxLayout;
    horizontalLayout_14->setSpacing(15);
    homeBtn = new QPushButton(frameRightB);
    prevBtn = new QPushButton(frameRightB);
    nextBtn = new QPushButton(frameRightB);
    lastBtn = new QPushButton(frameRightB);
    auto* horizontalLayout_13 = new QHBoxLayout;
    horizontalLayout_13->setSpacing(3);
    pageEdit = new CustomEdit(frameRightB);
    pageEdit->setObjectName(QStringLiteral("pageEdit"));
    pageEdit->setFixedWidth(20);
    totalNumberLable = new QLabel(QStringLiteral("/1"), frameRightB);
    totalNumberLable->setObjectName(QStringLiteral("totalNumberLable"));
    totalNumberLable->setMinimumWidth(30);
    horizontalLayout_13->addWidget(pageEdit);
    horizontalLayout_13->addWidget(totalNumberLable);
    auto* horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(2);
    horizontalLayout_2->addWidget(homeBtn);
    horizontalLayout_2->addWidget(prevBtn);
    horizontalLayout_14->addLayout(horizontalLayout_2);
    horizontalLayout_14->addLayout(horizontalLayout_13);
    auto* horizontalLayout_next = new QHBoxLayout;
    horizontalLayout_next->setSpacing(2);
    horizontalLayout_next->addWidget(nextBtn);
    horizontalLayout_next->addWidget(lastBtn);
    horizontalLayout_14->addLayout(horizontalLayout_next);
    horizontalLayout_15->addLayout(horizontalLayout_14);
    horizontalLayout_16->addLayout(horizontalLayout_15);
    horizontalLayout_16->addStretch(1);
    verticalLayout_2->addWidget(frameRightB);
    horizontalLayout_3->addLayout(verticalLayout_2, 1);

    // Bound by the form's names, before the widgets take their style names.
    connect(oBlackBtn, &QPushButton::clicked, this, &FaceLibForm::on_oBlackBtn_clicked);
    connect(oWhiteBtn, &QPushButton::clicked, this, &FaceLibForm::on_oWhiteBtn_clicked);
    connect(btnPic, &QPushButton::clicked, this, &FaceLibForm::on_btnPic_clicked);
    connect(btnTable, &QPushButton::clicked, this, &FaceLibForm::on_btnTable_clicked);
    connect(perPageNumberCombo, qOverload<int>(&QComboBox::activated), this,
            &FaceLibForm::on_perPageNumberCombo_activated);
    connect(btnDownload, &QPushButton::clicked, this, &FaceLibForm::on_btnDownload_clicked);
    connect(btnImport, &QPushButton::clicked, this, &FaceLibForm::on_btnImport_clicked);
    connect(homeBtn, &QPushButton::clicked, this, &FaceLibForm::on_homeBtn_clicked);
    connect(prevBtn, &QPushButton::clicked, this, &FaceLibForm::on_prevBtn_clicked);
    connect(nextBtn, &QPushButton::clicked, this, &FaceLibForm::on_nextBtn_clicked);
    connect(lastBtn, &QPushButton::clicked, this, &FaceLibForm::on_lastBtn_clicked);
    connect(btnDel, &QPushButton::clicked, this, &FaceLibForm::on_btnDel_clicked);
}

FaceLibForm::FaceLibForm(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<CEventBean*>("CEventBean*");
    BuildForm();
    btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    btnDownload->SetIcons(QStringLiteral(":/pic/button/download.png"), QString(), QString());
    btnImport->setObjectName(QStringLiteral("btnIcon"));
    homeBtn->setObjectName(QStringLiteral("FirstPage"));
    prevBtn->setObjectName(QStringLiteral("PrevPage"));
    nextBtn->setObjectName(QStringLiteral("NextPage"));
    lastBtn->setObjectName(QStringLiteral("LastPage"));
    oLeftPanel->setObjectName(QStringLiteral("PanelBackgroud2_1"));
    frameRightB->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    oBlackBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    oWhiteBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    oTitle->setObjectName(QStringLiteral("CustomAttributes"));

    oTitle->setCheckable(true);
    oTitle->setChecked(true);
    oBlackBtn->setCheckable(true);
    oWhiteBtn->setCheckable(true);
    // Exclusive group: only one of the two type buttons is checked at a time.
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    m_pTypeGroup->addButton(oBlackBtn);
    m_pTypeGroup->addButton(oWhiteBtn);
    oBlackBtn->setChecked(true);

    perPageNumberCombo->setView(new QListView(perPageNumberCombo));
    perPageNumberCombo->clear();
    // Page sizes offered to the user; PageSize reads the current text back as a number.
    perPageNumberCombo->addItems({QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    perPageNumberCombo->setCurrentIndex(0);

    // Only whole numbers can be typed; OnCurrentPageChanged then enforces the page range.
    pageEdit->setValidator(new QIntValidator(this));
    pageEdit->setMinimumWidth(40);

    // The model reads m_listMembers through this pointer, so the table changes by refilling that
    // list and calling Refresh.
    m_pModel = new FaceLibMemeberModel(tableView, &m_listMembers, nullptr);
    tableView->setModel(m_pModel);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setItemDelegate(new FaceLibMemberDelegate(this, tableView));
    // Twelve columns: check box, name, gender, birth date, native place, ID number, five custom
    // attributes and operation, which matches the header that UpdateHeader builds.
    const int widths[] = {20, 100, 80, 120, 150, 150, 100, 100, 100, 100, 100, 150};
    for (int c = 0; c < 12; ++c)
        tableView->setColumnWidth(c, widths[c]);

    // The header is built before SetLibType, which refreshes the view through the model.
    UpdateHeader();
    m_bRefreshSuspended = false;
    // The page starts on type 0, with refresh not on hold.
    SetLibType(0);

    btnTable->setCheckable(true);
    btnPic->setCheckable(true);
    btnTable->setChecked(true);
    btnPic->setChecked(false);
    tableWidget->hide();
    AllChk->hide();

    connect(tableView, &QAbstractItemView::entered, this, &FaceLibForm::mouseEnterEncView);
    // Every press on a header section is passed on; OnCheckAll acts only on column 0.
    connect(tableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &FaceLibForm::OnCheckAll);
    connect(tableView, &FaceLibMemberViewEx::signalEdit, this, &FaceLibForm::OnEditMember);
    connect(tableView, &FaceLibMemberViewEx::signalDel, this, &FaceLibForm::OnDelMember);
    connect(oLibList, &FaceLibList::query_lib, this, &FaceLibForm::OnQueryLib);
    connect(oTitle, &QPushButton::toggled, this, &FaceLibForm::OnoTitleclicked);
    connect(AllChk, &QCheckBox::clicked, this, &FaceLibForm::OnAllChkChanged);
    connect(pageEdit, &QLineEdit::editingFinished, this, &FaceLibForm::OnCurrentPageChanged);
    // From here on the service may call Update with face library events, until the destructor
    // detaches.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
}

FaceLibForm::~FaceLibForm()
{
    // The page box loses focus while the base class closes the page: its signal must not reach
    // this half-destroyed form.
    pageEdit->disconnect(this);
    // Detached before the model goes away, so no further Update reaches this form.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    // The view drops the model before the model is deleted, so the view never holds a dangling
    // model pointer.
    tableView->setModel(nullptr);
    delete m_pModel;
}

void FaceLibForm::ResetPage()
{
    oBlackBtn->setChecked(true);
    SetLibType(0);
    oProperty->RefreshTree();
    UpdateHeader();
}

void FaceLibForm::UpdateHeader()
{
    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    // Builds nothing unless the service has exactly five attributes, which keeps the twelve-column
    // layout.
    if (props.size() != 5)
        return;
    QList<QString> header{tr("√"), tr("Name"), tr("Gender"), tr("Date of Birth"), tr("Native Place"), tr("ID No.")};
    for (const CCustomProperty& p : props) {
        header << QString::fromStdString(p.strPropertyName);
        // Attribute id n sits in column n + 5, so id 1 goes to column 6, right after ID No. at
        // column 5. A disabled attribute keeps its column, but the column is hidden.
        tableView->setColumnHidden(int(p.lPropertyId) + 5, p.nEnable == 0);
    }
    header << tr("Operation");
    m_pModel->SetHeader(header);
    m_pModel->Refresh();
}

void FaceLibForm::SetLibType(int type)
{
    m_nLibType = type;
    // Any type change drops the members and the library choice; m_nCurLib of -1 means no library
    // is selected.
    m_listMembers.clear();
    m_nTotal = 0;
    m_nPageCount = 1;
    m_nCurPage = 1;
    m_nCurLib = -1;
    oLibList->SetLibType(type);
    AllChk->setChecked(false);
    // The page size goes back to 16, together with page 1.
    perPageNumberCombo->setCurrentIndex(0);
    pageEdit->setText(QStringLiteral("1"));
    totalNumberLable->setText(QStringLiteral("/1"));
    // Paging follows the cleared state: 0 members on one page.
    UpdatePaging();
    RefreshView();
}

void FaceLibForm::on_oBlackBtn_clicked()
{
    // Clicking the type already shown keeps the current library and page.
    if (m_nLibType != 0)
        SetLibType(0);
}

void FaceLibForm::on_oWhiteBtn_clicked()
{
    if (m_nLibType != 1)
        SetLibType(1);
}

void FaceLibForm::RefreshView()
{
    if (btnPic->isChecked()) {
        FillPictures();
    } else {
        // Checked ids are cleared on every refresh, so a selection never outlives the rows it was
        // made on.
        m_pModel->m_checkedIds.clear();
        m_pModel->Refresh();
    }
}

int FaceLibForm::PageSize() const
{
    const int n = perPageNumberCombo->currentText().toInt();
    // Falls back to 16 for text that is not a positive number, which also keeps UpdatePaging from
    // dividing by zero.
    return n > 0 ? n : 16;
}

void FaceLibForm::OnQueryLib(qint64 lLibId)
{
    QueryLib(lLibId);
}

void FaceLibForm::QueryLib(qint64 lib)
{
    pageEdit->setText(QStringLiteral("1"));
    totalNumberLable->setText(QStringLiteral("/1"));
    m_nCurLib = lib;
    m_nTotal = 0;
    // No library is selected, so the page is cleared without asking the service.
    if (lib == -1) {
        m_listMembers.clear();
        m_nPageCount = 1;
        UpdatePaging();
        RefreshView();
        return;
    }
    // A newly chosen library always starts at the first page.
    RunQuery(lib, PageSize(), 0);
}

void FaceLibForm::QueryPage()
{
    const int pageSize = PageSize();
    const int page = qMax(1, pageEdit->text().toInt());
    // Offset of the page's first member: page 3 at 24 per page starts at 48, and an entry below 1
    // is read as page 1.
    RunQuery(m_nCurLib, pageSize, pageSize * (page - 1));
}

void FaceLibForm::RunQuery(qint64 lib, int pageSize, int firstIndex)
{
    CFaceMemberQueryCond cond;
    cond.nPageSize = pageSize;
    cond.nFirstIndex = firstIndex;
    std::list<CFaceInfo> result;
    // total goes in as the last known count and comes back filled in by the service.
    int total = m_nTotal;
    const int ret = CServiceManager::GetInstance()->FaceQueryLib(lib, cond, total, result);
    // On failure the list, the count and the paging stay as they were; only the message is shown.
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    m_nTotal = total;
    // The model's list is replaced by the page just fetched.
    m_listMembers.clear();
    for (const CFaceInfo& m : result)
        m_listMembers.append(m);
    UpdatePaging();
    RefreshView();
}

void FaceLibForm::UpdatePaging()
{
    const int pageSize = PageSize();
    // Ceiling of total over page size: 50 members at 16 per page give (16 + 49) / 16 = 4 pages,
    // while 0 members give 0, which is raised to 1 below.
    m_nPageCount = (pageSize + m_nTotal - 1) / pageSize;
    if (m_nPageCount == 0)
        m_nPageCount = 1;
    totalNumberLable->setText(QStringLiteral("/%1").arg(m_nPageCount));
    // The current page is whatever the page box holds, so every caller sets the box before
    // calling.
    m_nCurPage = pageEdit->text().toInt();
    prevBtn->setEnabled(m_nCurPage != 1);
    homeBtn->setEnabled(m_nCurPage != 1);
    // With a single page both ends coincide, so all four buttons are disabled.
    nextBtn->setEnabled(m_nCurPage != m_nPageCount);
    lastBtn->setEnabled(m_nCurPage != m_nPageCount);
}

void FaceLibForm::on_perPageNumberCombo_activated(int)
{
    // Restarts at page 1 with the new page size.
    pageEdit->setText(QStringLiteral("1"));
    QueryPage();
}

void FaceLibForm::on_homeBtn_clicked()
{
    pageEdit->setText(QStringLiteral("1"));
    QueryPage();
}

void FaceLibForm::on_prevBtn_clicked()
{
    const int n = pageEdit->text().toInt();
    // Already on page 1, or the box holds no valid number: nothing to do.
    if (n < 2)
        return;
    pageEdit->setText(QString::number(n - 1));
    QueryPage();
}

void FaceLibForm::on_nextBtn_clicked()
{
    const int n = pageEdit->text().toInt();
    // Stops at the last page counted by UpdatePaging.
    if (n >= m_nPageCount)
        return;
    pageEdit->setText(QString::number(n + 1));
    QueryPage();
}

void FaceLibForm::on_lastBtn_clicked()
{
    pageEdit->setText(QString::number(m_nPageCount));
    QueryPage();
}

void FaceLibForm::OnCurrentPageChanged()
{
    const int v = pageEdit->text().toInt();
    // Clamps the typed page to the range 1 to m_nPageCount: 0 becomes 1, and 7 with 4 pages
    // becomes 4.
    if (v <= 0)
        pageEdit->setText(QStringLiteral("1"));
    else if (v > m_nPageCount)
        pageEdit->setText(QString::number(m_nPageCount));
    // Queries only when the page differs from the one shown and a library is selected, so leaving
    // the box unchanged costs no call to the service.
    if (pageEdit->text().toInt() != m_nCurPage && m_nCurLib != -1)
        QueryPage();
}

void FaceLibForm::on_btnTable_clicked()
{
    btnTable->setChecked(true);
    btnPic->setChecked(false);
    tableView->show();
    tableWidget->hide();
    AllChk->hide();
    // Switching to the table starts with no rows checked.
    m_pModel->m_checkedIds.clear();
    m_pModel->Refresh();
}

void FaceLibForm::on_btnPic_clicked()
{
    btnPic->setChecked(true);
    btnTable->setChecked(false);
    tableWidget->show();
    AllChk->show();
    tableView->hide();
    // The tiles are rebuilt from m_listMembers each time picture mode is entered.
    FillPictures();
}

void FaceLibForm::FillPictures()
{
    tableWidget->clear();
    // Select All starts unchecked for the new set of tiles.
    AllChk->setChecked(false);
    // Rows are rebuilt from zero, and tile i goes to row i / 8, column i % 8.
    tableWidget->setRowCount(0);
    tableWidget->setColumnCount(kTileColumns);
    int rows = 0;
    for (int i = 0; i < m_listMembers.size(); ++i) {
        const CFaceInfo& m = m_listMembers.at(i);
        // A new row starts at every multiple of kTileColumns; for example, 17 members get rows at
        // indexes 0, 8 and 16, and the last row holds one tile.
        if (i % kTileColumns == 0)
            tableWidget->insertRow(rows++);
        auto* tile = new FaceShowPictrueWdt(m.lFaceId, true, tableWidget);
        QPixmap pic;
        // A member whose picture bytes do not decode gets the built-in load-failure image.
        if (!pic.loadFromData(m.baPicData))
            pic.load(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        // Every tile picture is stretched to 154 x 186, whatever its aspect ratio.
        pic = pic.scaled(154, 186, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        tile->SetContent({pic}, {QString::fromStdString(m.strName), QString::fromStdString(m.strIdNo)});
        tableWidget->setCellWidget(rows - 1, i % kTileColumns, tile);
        // A check change on any tile updates the Select All box.
        connect(tile, &FaceShowPictrueWdt::checkStateChanged, this, &FaceLibForm::OnPicCheckStateChanged);
    }
    // The row count is set to exactly the rows filled, and then the cells are sized to fit the
    // tiles.
    tableWidget->setRowCount(rows);
    tableWidget->resizeRowsToContents();
    tableWidget->resizeColumnsToContents();
}

void FaceLibForm::OnAllChkChanged()
{
    // Sets every tile's check state to the state of the box.
    tableWidget->SetAllChecked(AllChk->isChecked());
}

void FaceLibForm::OnPicCheckStateChanged()
{
    // After any tile changes, Select All mirrors what IsAllChecked reports.
    AllChk->setChecked(tableWidget->IsAllChecked());
}

void FaceLibForm::OnCheckAll(int column)
{
    // Only a press on the check-box column's header toggles all rows.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void FaceLibForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void FaceLibForm::OnoTitleclicked(bool bChecked)
{
    // The title button folds the attribute tree in and out.
    oProperty->setVisible(bChecked);
}

void FaceLibForm::Update(CEventBean* event)
{
    if (!event)
        return;
    // Queued with their own copies, so a call dropped along with this page leaks nothing.
    if (event->type == kEventProps) {
        QMetaObject::invokeMethod(this, [this]() { UpdateHeader(); }, Qt::QueuedConnection);
    } else if (event->type == kEventMembers && event->B != 0) {
        std::list<EventIdItem> items;
        // Field A carries the address of a std::list of EventIdItem, which is copied here during
        // the call; a zero address leaves the list empty.
        if (const auto* src = reinterpret_cast<const std::list<EventIdItem>*>(static_cast<quintptr>(event->A)))
            items = *src;
        QMetaObject::invokeMethod(this, [this, items]() { OnMembersChanged(items); }, Qt::QueuedConnection);
    }
}

void FaceLibForm::OnMembersChanged(const std::list<EventIdItem>& items)
{
    bool match = false;
    // True when any changed item names the library shown now.
    for (const EventIdItem& it : items)
        match = match || it.objectId == m_nCurLib;
    // Changes that arrive while an import holds refresh are ignored; the hold is lifted through
    // OnRefreshLater.
    if (match && !m_bRefreshSuspended)
        QueryLib(m_nCurLib);
}

// The import dialog sends (true, true) when a run starts and (false, true) when the run ends or
// the user closes it during a run. Its destructor sends (false, false) when the run is cut off.
void FaceLibForm::OnRefreshLater(bool suspend, bool bRefresh)
{
    m_bRefreshSuspended = suspend;
    // Resuming with refresh requeries from page 1; with no library selected, this only clears the
    // page.
    if (!suspend && bRefresh)
        QueryLib(m_nCurLib);
}

bool FaceLibForm::LibInUse()
{
    // A nonzero answer from isFaceLibMonitor counts as in use; the user is told, and the caller
    // stops before changing anything.
    if (CServiceManager::GetInstance()->isFaceLibMonitor(m_nCurLib) == 0)
        return false;
    MyMessagBox::ShowMessage(MSG_BOX_OK, InUseText());
    return true;
}

void FaceLibForm::on_btnImport_clicked()
{
    if (m_nCurLib == -1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a library.")));
        return;
    }
    if (LibInUse())
        return;
    // The dialog lives on the stack, so it is destroyed when UiSeam::Exec returns, and its
    // destructor stops any import still running.
    FaceImportDlg dlg(m_nCurLib, this);
    connect(&dlg, &FaceImportDlg::download_template, this, &FaceLibForm::on_btnDownload_clicked);
    connect(&dlg, &FaceImportDlg::RefreshLater, this, &FaceLibForm::OnRefreshLater);
    UiSeam::Exec(&dlg);
}

void FaceLibForm::on_btnDel_clicked()
{
    if (LibInUse())
        return;
    QList<qint64> ids;
    // In picture mode the checked ids come from the tiles; in table mode they come from the model.
    if (btnPic->isChecked())
        tableWidget->GetCheckedIds(ids);
    else
        ids = m_pModel->m_checkedIds;
    // Each id starts with result 0, and the list then goes to FaceDelete and afterwards to
    // ShowBatchResult.
    std::list<CBatchTaskResult> rows;
    for (qint64 id : ids)
        rows.emplace_back(id, 0);
    if (rows.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one image.")));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const int ret = CServiceManager::GetInstance()->FaceDelete(m_nCurLib, rows);
    // A failed call shows its message and skips the per-member results.
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(rows, false);
}

void FaceLibForm::OnEditMember(int row)
{
    // Rows come from the view's edit and delete signals; a row outside the list is ignored.
    if (row < 0 || row >= m_listMembers.size())
        return;
    if (LibInUse())
        return;
    // The member is passed together with the current library id; nothing is requeried here.
    FaceLibMemberDlg dlg(m_nCurLib, m_listMembers.at(row), this);
    UiSeam::Exec(&dlg);
}

void FaceLibForm::OnDelMember(int row)
{
    if (row < 0 || row >= m_listMembers.size())
        return;
    if (LibInUse())
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    // Deleting one member uses the same batch call, and only an overall failure is reported.
    std::list<CBatchTaskResult> rows{CBatchTaskResult(m_listMembers.at(row).lFaceId, 0)};
    const int ret = CServiceManager::GetInstance()->FaceDelete(m_nCurLib, rows);
    if (ret != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
}

void FaceLibForm::on_btnDownload_clicked()
{
    // Starts in the template folder that ExportDir gives, with csv as the default suffix.
    const QString path = UiSeam::GetSaveFileName(this, tr("Download Template"),
                                                 ExportDir::StartPath(QStringLiteral("Template")),
                                                 tr("Template File(*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Failed to open file.")));
        return;
    }
    QString line;
    // Fixed columns 0 to 7 come first, then each enabled attribute, then the image path last.
    // ParseLine finds columns by header text, so the import does not depend on this order.
    for (int c = 0; c <= 7; ++c)
        line += TemplateColText(c) + QLatin1Char(',');
    // Attribute names are written with CsvText::Field's guard, which is why ParseLine also
    // searches for the guarded form.
    for (const CCustomProperty& p : props)
        if (p.nEnable != 0)
            line += CsvText::Field(QString::fromStdString(p.strPropertyName), true) + QLatin1Char(',');
    line += TemplateColText(8) + QLatin1Char('\n');
    // Encoded in the local 8-bit encoding, the same codec the importer reads with.
    const QByteArray bytes = line.toLocal8Bit();
    // The write counts as done only if every byte went out and the flush succeeded.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The file is checked after closing: a failed write is reported as such.
    if (!written || file.error() != QFileDevice::NoError || QFileInfo(path).size() != bytes.size()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(kErrIo)));
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Template downloaded successfully.")));
}
