/*
 * Fetches the snapshot pictures of one alarm through the service, saves each into a per-widget
 * temporary folder and shows them in three stacked panels, three per page. openPictureSlot resets
 * the view, looks the pictures up, saves them and fills page 1. The page buttons then move
 * m_nLastIndex, the index in m_listPic of the last picture on the current page, and refill the
 * panels from the shared list. Clicking a panel moves the highlighted frame through SetSelWin.
 */
#include "alarm_record_linkpicture.h"
#include "CServiceManager.h"
#include "alarm_record_linkpicture_panel.h"
#include "common_log.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QDir>
#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {
// Style sheets aimed at the frame each panel renames PictureFrame. SetSelWin gives the orange
// border to at most one panel at a time.
const char* const kNotSelected = "#PictureFrame{border:1px solid #666666;}";
const char* const kSelected = "#PictureFrame{border:2px solid #ff9933;}";
}

void Ui::AlarmRecordLinkPicture::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmRecordLinkPicture"));
    w->resize(350, 540);
    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    frmToolbar = new QFrame(w);
    frmToolbar->setObjectName(QStringLiteral("frmToolbar"));
    horizontalLayout = new QHBoxLayout(frmToolbar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(20, 2, 4, 2);
    lblPic = new QLabel(frmToolbar);
    lblPic->setObjectName(QStringLiteral("lblPic"));
    horizontalLayout->addWidget(lblPic);
    horizontalLayout->addStretch(1);
    btnPrev = new QPushButton(frmToolbar);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setFixedSize(14, 28);
    horizontalLayout->addWidget(btnPrev);
    lblPage = new QLabel(frmToolbar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    horizontalLayout->addWidget(lblPage);
    btnNext = new QPushButton(frmToolbar);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setFixedSize(14, 28);
    horizontalLayout->addWidget(btnNext);
    verticalLayout->addWidget(frmToolbar);
    frmPic = new QFrame(w);
    frmPic->setObjectName(QStringLiteral("frmPic"));
    frmPic->setFrameShape(QFrame::NoFrame);
    verticalLayout_2 = new QVBoxLayout(frmPic);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    line = new QFrame(frmPic);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    verticalLayout_2->addWidget(line);
    lytPic = new QVBoxLayout();
    lytPic->setObjectName(QStringLiteral("lytPic"));
    lytPic->setSpacing(1);
    verticalLayout_2->addLayout(lytPic);
    verticalLayout->addWidget(frmPic, 1);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmRecordLinkPicture::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
    lblPic->setText(QCoreApplication::translate("AlarmRecordLinkPicture", "Total 0 image(s)"));
    lblPage->setText(QCoreApplication::translate("AlarmRecordLinkPicture", "Page 1"));
}

AlarmRecordLinkPicture::AlarmRecordLinkPicture(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordLinkPicture)
{
    // Registering ALARM_TYPE_E lets the signals and slots that carry it work over queued
    // connections.
    qRegisterMetaType<ALARM_TYPE_E>("ALARM_TYPE_E");
    ui->setupUi(this);
    ui->frmToolbar->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnPrev->setObjectName(QStringLiteral("PrevPage"));
    ui->btnNext->setObjectName(QStringLiteral("NextPage"));
    // Creates three panels with ids 0 to 2. The id comes back in mousePressSignal and is the index
    // into m_pPanels that SetSelWin uses. addWidget moves each panel, which is created without a
    // parent, under the frame that holds lytPic.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new AlarmRecordLinkPicturePanel(nullptr);
        panel->SetWinId(i);
        panel->setStyleSheet(QLatin1String(kNotSelected));
        ui->lytPic->addWidget(panel, 1);
        panel->show();
        connect(panel, &AlarmRecordLinkPicturePanel::mousePressSignal, this, &AlarmRecordLinkPicture::SetSelWin);
        m_pPanels[i] = panel;
    }
    connect(ui->btnPrev, &QPushButton::clicked, this, &AlarmRecordLinkPicture::PrevPageBtnClickedSlot);
    connect(ui->btnNext, &QPushButton::clicked, this, &AlarmRecordLinkPicture::NextPageBtnClickedSlot);

    // A folder of this widget alone, removed with it.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    // The XXXXXX part becomes a unique suffix. The folder is removed with its files when
    // m_pTempDir is destroyed.
    m_pTempDir = std::make_unique<QTemporaryDir>(QDir(cache).filePath(QStringLiteral("alarmpic-XXXXXX")));
    if (!m_pTempDir->isValid())
        QV_LOG(4, QStringLiteral("Alarm picture folder not created: %1").arg(m_pTempDir->errorString()));
}

AlarmRecordLinkPicture::~AlarmRecordLinkPicture()
{
    // delete detaches each panel from its Qt parent, so the QWidget destructor does not delete it
    // a second time.
    for (AlarmRecordLinkPicturePanel*& p : m_pPanels) {
        delete p;
        p = nullptr;
    }
    delete ui;
}

QString AlarmRecordLinkPicture::TempDir() const
{
    // An empty path makes openPictureSlot skip every save. It still emits a true result.
    return m_pTempDir && m_pTempDir->isValid() ? m_pTempDir->path() : QString();
}

void AlarmRecordLinkPicture::ResetCtrl()
{
    ui->lblPic->setText(tr("Total 0 image(s)"));
    ui->lblPage->setText(tr("Page 1"));
    m_listPic.clear();
    m_nLastIndex = 0;
    for (AlarmRecordLinkPicturePanel* p : m_pPanels) {
        p->setStyleSheet(QLatin1String(kNotSelected));
        p->ClearPicture();
    }
}

void AlarmRecordLinkPicture::openPictureSlot(int chnId, N_TIME_T time, ALARM_TYPE_E type)
{
    // Resetting first leaves the panels empty if the lookup fails.
    ResetCtrl();
    std::list<CAlarmSnapshotPic> pics;
    const int code = CServiceManager::GetInstance()->AlarmFindAlarmSnapShotURL(CHN_ID(chnId), time, type, pics);
    // These two codes are handled as "no pictures": the result goes out as false and an info
    // message is shown. Any other non-zero code shows its error text and emits no result.
    if (code == 20 || code == 2057) {
        emit openPictureResultSignal(chnId, time, type, false);
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("No image.")));
        return;
    }
    if (code != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
        return;
    }
    const QString folder = TempDir();
    QStringList saved;
    int n = 0;
    for (const CAlarmSnapshotPic& pic : pics) {
        // Names follow channel_time_type_position; for example, channel 3, time 1000, type 2 and
        // the first picture give folder/3_1000_2_0. n grows before the skip and the save, so a
        // failed save leaves a gap instead of shifting later names.
        const QString path = folder + QStringLiteral("/%1_%2_%3_%4").arg(chnId).arg(time).arg(int(type)).arg(n);
        ++n;
        if (folder.isEmpty())
            continue;
        // The service is given the name without an extension, while the list records it with .jpg,
        // which is the path the panels load.
        if (CServiceManager::GetInstance()->AlarmSaveSnapshotFile(pic.strUrl, path.toLocal8Bit().toStdString()) == 0)
            saved << path + QStringLiteral(".jpg");
    }
    if (!saved.isEmpty()) {
        m_listPic = saved;
        // With 5 saved pictures, min(5,3)-1 = 2, so panels 0 to 2 get indexes 0 to 2. With 2
        // pictures the value is 1, and panel 2 keeps the cleared state from ResetCtrl.
        m_nLastIndex = std::min<int>(saved.size(), 3) - 1;
        ui->lblPic->setText(tr("Total %1 image(s)").arg(saved.size()));
        ui->lblPage->setText(tr("Page 1"));
        for (int i = 0; i <= m_nLastIndex; ++i)
            m_pPanels[i]->SetPicture(m_listPic, i);
    }
    emit openPictureResultSignal(chnId, time, type, true);
}

void AlarmRecordLinkPicture::ShowPage()
{
    // The page number is ceil((m_nLastIndex+1)/3): last index 4 gives (4+3)/3 = 2, and last index
    // 2 gives 1.
    ui->lblPage->setText(tr("Page %1").arg((m_nLastIndex + 1 + 2) / 3));
}

void AlarmRecordLinkPicture::PrevPageBtnClickedSlot()
{
    if (m_listPic.isEmpty() || m_nLastIndex < 3)
        return;
    // Steps back to the last index of the previous page, which is always full. With 5 pictures and
    // last index 4, r = 2 and the index becomes 2. With 6 pictures and last index 5, r = 0, so 3
    // is subtracted and the result is also 2.
    const int r = (m_nLastIndex + 1) % 3;
    m_nLastIndex -= r == 0 ? 3 : r;
    ShowPage();
    for (int i = 0; i < 3; ++i)
        m_pPanels[i]->SetPicture(m_listPic, m_nLastIndex - 2 + i);
}

void AlarmRecordLinkPicture::NextPageBtnClickedSlot()
{
    const int n = m_listPic.size();
    // Fewer than 4 pictures fit on one page.
    if (n < 4)
        return;
    // Gives the first index on the last page: 5 or 6 pictures give 3, and 7 give 6. Once the last
    // shown index reaches it, there is no next page.
    const int lastPageStart = n % 3 == 0 ? n - 3 : n - n % 3;
    if (m_nLastIndex >= lastPageStart)
        return;
    // k is how many pictures the next page holds. With 5 pictures and last index 2, k = 2: panels
    // 0 and 1 get indexes 3 and 4, panel 2 is cleared, and the last index becomes 4.
    const int k = std::min(n - 1 - m_nLastIndex, 3);
    m_pPanels[0]->SetPicture(m_listPic, m_nLastIndex + 1);
    if (k >= 2) {
        m_pPanels[1]->SetPicture(m_listPic, m_nLastIndex + 2);
    } else {
        m_pPanels[1]->ClearPicture();
        m_pPanels[2]->ClearPicture();
    }
    if (k == 3)
        m_pPanels[2]->SetPicture(m_listPic, m_nLastIndex + 3);
    else
        m_pPanels[2]->ClearPicture();
    m_nLastIndex += k;
    ShowPage();
}

void AlarmRecordLinkPicture::SetSelWin(int iWinId)
{
    // Ids outside 0..2 are logged and ignored, since they would index past m_pPanels.
    if (iWinId < 0 || iWinId > 2) {
        QV_LOG(3, QStringLiteral("Invalid win [%1]").arg(iWinId));
        return;
    }
    for (AlarmRecordLinkPicturePanel* p : m_pPanels)
        p->setStyleSheet(QLatin1String(kNotSelected));
    m_pPanels[iWinId]->setStyleSheet(QLatin1String(kSelected));
}
