/*
 * Shows one alarm snapshot stretched over the panel, with a floating toolbar that appears on
 * hover. The owner hands it the whole picture list and one index through SetPicture. Zoom, save
 * and full screen act on the current picture. In full screen the panel becomes its own window and
 * can step through the whole list with OnPrev and OnNext; leaving full screen returns to the page
 * slot's picture.
 */
#include "alarm_record_linkpicture_panel.h"
#include "CServiceManager.h"
#include "alarm_record_linkpicture_ctrl.h"
#include "common_def.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

void Ui::AlarmRecordLinkPicturePanel::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmRecordLinkPicturePanel"));
    w->resize(400, 300);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::NoFocus);
    horizontalLayout = new QHBoxLayout(w);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    framePic = new QFrame(w);
    framePic->setObjectName(QStringLiteral("framePic"));
    framePic->setFrameShape(QFrame::Box);
    framePic->setFrameShadow(QFrame::Plain);
    framePic->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(framePic);
    horizontalLayout_3 = new QHBoxLayout(framePic);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    widgetPic = new QWidget(framePic);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    horizontalLayout_3->addWidget(widgetPic);
    widgetNoPic = new QWidget(framePic);
    widgetNoPic->setObjectName(QStringLiteral("widgetNoPic"));
    horizontalLayout_3->addWidget(widgetNoPic);
    horizontalLayout_2 = new QHBoxLayout(widgetPic);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    btnPrev = new QPushButton(widgetPic);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setFixedSize(64, 64);
    horizontalLayout_2->addWidget(btnPrev);
    horizontalLayout_2->addStretch(1);
    btnNext = new QPushButton(widgetPic);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setFixedSize(64, 64);
    horizontalLayout_2->addWidget(btnNext);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmRecordLinkPicturePanel::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
}

AlarmRecordLinkPicturePanel::AlarmRecordLinkPicturePanel(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordLinkPicturePanel)
{
    ui->setupUi(this);
    // Renamed after setupUi so the owner's selection style sheets reach the frame. btnPrev and
    // btnNext were already connected by name to on_btnPrev_clicked and on_btnNext_clicked under
    // their old names.
    ui->framePic->setObjectName(QStringLiteral("PictureFrame"));
    ui->btnPrev->setObjectName(QStringLiteral("btnPrevPicture"));
    ui->btnNext->setObjectName(QStringLiteral("btnNextPicture"));
    ui->widgetPic->hide();
    ui->btnPrev->hide();
    ui->btnNext->hide();

    // The toolbar floats over the frame instead of sitting in a layout, so it is placed by hand
    // here, in resizeEvent and in OnFullScreen. In the small look only zoom, save and full screen
    // are visible.
    m_pCtrl = new AlarmRecordLinkPictureCtrl(ui->framePic);
    m_pCtrl->ui->btnPrev->hide();
    m_pCtrl->ui->btnNext->hide();
    m_pCtrl->ui->lblPage->hide();
    m_pCtrl->ui->btnZoomin->show();
    m_pCtrl->ui->btnZoomout->show();
    m_pCtrl->ui->btnSave->show();
    m_pCtrl->ui->btnFullscreen->show();
    m_pCtrl->hide();
    m_pCtrl->resize(width(), m_pCtrl->height());
    m_pCtrl->move(1, height() - m_pCtrl->height() - 1);

    connect(m_pCtrl->ui->btnZoomin, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnZoomInPicture);
    connect(m_pCtrl->ui->btnZoomout, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnZoomOutPicture);
    connect(m_pCtrl->ui->btnSave, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnSavePicture);
    connect(m_pCtrl->ui->btnFullscreen, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnFullScreen);
    connect(m_pCtrl->ui->btnPrev, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnPrev);
    connect(m_pCtrl->ui->btnNext, &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnNext);
}

AlarmRecordLinkPicturePanel::~AlarmRecordLinkPicturePanel()
{
    delete m_pCtrl;
    delete ui;
}

void AlarmRecordLinkPicturePanel::SetPicture(const QStringList& list, int index)
{
    // A valid index copies the list, sets both the current and page index to it, and resets zoom.
    // An index outside the list keeps the old list but shows the no-picture layer.
    if (index >= 0 && index < list.size()) {
        m_listPic = list;
        m_nPageIndex = m_nCurIndex = index;
        m_dZoom = 1.0;
        m_bHasPic = true;
        ui->widgetPic->show();
        ui->widgetNoPic->hide();
    } else {
        m_bHasPic = false;
        ui->widgetPic->hide();
        ui->widgetNoPic->show();
    }
    update();
}

void AlarmRecordLinkPicturePanel::ClearPicture()
{
    // Only the state is cleared; whichever of the picture and no-picture layers is visible stays
    // as it was.
    m_bHasPic = false;
    m_listPic.clear();
    m_nPageIndex = m_nCurIndex = 0;
    update();
}

void AlarmRecordLinkPicturePanel::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    painter.fillRect(rect(), g_colorPalette[105]);
    if (m_bHasPic) {
        QPixmap pic;
        // The file is loaded again on every paint; if loading fails, only the background fill is
        // drawn.
        if (pic.load(m_listPic.value(m_nCurIndex))) {
            // Zoom crops about the centre, without keeping the aspect ratio. A 400x300 panel at
            // zoom 2 scales the picture to 800x600 and draws the 400x300 part at (200,150), so the
            // middle quarter fills the panel.
            const QPixmap scaled = pic.scaled(int(width() * m_dZoom), int(height() * m_dZoom), Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation);
            const QRect part(int((scaled.width() - width()) * 0.5), int((scaled.height() - height()) * 0.5), width(),
                             height());
            painter.drawPixmap(rect(), scaled, part);
        }
    } else {
        painter.eraseRect(rect());
        const QPixmap icon(QStringLiteral(":/pic/status/load_pic_fail.png"));
        painter.drawPixmap((width() - icon.width()) / 2, (height() - icon.height()) / 2, icon);
    }
    painter.end();
    QWidget::paintEvent(e);
}

void AlarmRecordLinkPicturePanel::mousePressEvent(QMouseEvent* e)
{
    Q_UNUSED(e);
    // Any click reports this panel's id, which the owner uses to move the selection highlight.
    emit mousePressSignal(m_nWinId);
}

void AlarmRecordLinkPicturePanel::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
}

void AlarmRecordLinkPicturePanel::enterEvent(QEvent* e)
{
    if (m_bHasPic)
        m_pCtrl->show();
    QWidget::enterEvent(e);
}

void AlarmRecordLinkPicturePanel::leaveEvent(QEvent* e)
{
    m_pCtrl->hide();
    QWidget::leaveEvent(e);
}

void AlarmRecordLinkPicturePanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The bar is 40 pixels high in full screen and 24 otherwise, and sits 5 pixels above the
    // bottom edge.
    const int h = m_bFullScreen ? 40 : 24;
    m_pCtrl->resize(width(), h);
    m_pCtrl->move(1, height() - h - 5);
}

void AlarmRecordLinkPicturePanel::OnZoomInPicture()
{
    if (!m_bHasPic)
        return;
    // Zooms in by 0.5 up to 5.0: 4.0 goes to 4.5 and 4.5 to 5.0; 5.0 would give 5.5, which is
    // clamped back to 5.0.
    m_dZoom += 0.5;
    if (m_dZoom > 4.5)
        m_dZoom = 5.0;
    update();
}

void AlarmRecordLinkPicturePanel::OnZoomOutPicture()
{
    if (!m_bHasPic)
        return;
    // Zooms out by 0.5 down to 1.0: 2.0 goes to 1.5 and 1.5 to 1.0; 1.0 would give 0.5, which is
    // clamped back, so the picture never gets smaller than the panel.
    m_dZoom -= 0.5;
    if (m_dZoom < 1.5)
        m_dZoom = 1.0;
    update();
}

void AlarmRecordLinkPicturePanel::ShowPosition()
{
    // Shows a 1-based position out of the total; for example, index 2 of 7 pictures shows 3/7.
    m_pCtrl->ui->lblPage->setText(QStringLiteral("%1/%2").arg(m_nCurIndex + 1).arg(m_listPic.size()));
}

void AlarmRecordLinkPicturePanel::OnPrev()
{
    // Stepping stops at either end of the list, and each step resets zoom to fit.
    if (!m_bHasPic || m_nCurIndex <= 0)
        return;
    --m_nCurIndex;
    ShowPosition();
    m_dZoom = 1.0;
    update();
}

void AlarmRecordLinkPicturePanel::OnNext()
{
    if (!m_bHasPic || m_nCurIndex + 1 >= m_listPic.size())
        return;
    ++m_nCurIndex;
    ShowPosition();
    m_dZoom = 1.0;
    update();
}

void AlarmRecordLinkPicturePanel::on_btnPrev_clicked()
{
    OnPrev();
}

void AlarmRecordLinkPicturePanel::on_btnNext_clicked()
{
    OnNext();
}

void AlarmRecordLinkPicturePanel::OnFullScreen()
{
    if (!m_bHasPic)
        return;
    Ui::AlarmRecordLinkPictureCtrl* bar = m_pCtrl->ui;
    if (!m_bFullScreen) {
        // Making the panel a top-level window lets showFullScreen cover the screen. The side
        // buttons and the whole bar, with its position label, then appear.
        setWindowFlags(Qt::Window);
        setWindowModality(Qt::WindowModal);
        showFullScreen();
        ui->btnPrev->show();
        ui->btnNext->show();
        m_pCtrl->setMinimumHeight(40);
        m_pCtrl->setMaximumHeight(40);
        m_pCtrl->SetFullScreenLook(true);
        m_pCtrl->show();
        bar->btnPrev->show();
        bar->btnNext->show();
        bar->lblPage->show();
        bar->btnZoomin->show();
        bar->btnZoomout->show();
        bar->btnSave->show();
        bar->btnFullscreen->show();
        ShowPosition();
    } else {
        setWindowFlags(Qt::SubWindow);
        showNormal();
        ui->btnPrev->hide();
        ui->btnNext->hide();
        m_pCtrl->setMinimumHeight(24);
        m_pCtrl->setMaximumHeight(24);
        m_pCtrl->SetFullScreenLook(false);
        bar->btnPrev->hide();
        bar->btnNext->hide();
        bar->lblPage->hide();
        bar->btnZoomin->show();
        bar->btnZoomout->show();
        bar->btnSave->show();
        bar->btnFullscreen->show();
        // Back in the page, the current index returns to m_nPageIndex, so after browsing the panel
        // shows its own slot's picture again.
        m_nCurIndex = m_nPageIndex;
    }
    m_dZoom = 1.0;
    // The flag flips after both branches, so the tooltip and bar height below read the new mode.
    m_bFullScreen = !m_bFullScreen;
    UpdateToolTips(m_bFullScreen);
    // The bar's height follows the mode at once, not only at the next resize.
    const int h = m_bFullScreen ? 40 : 24;
    m_pCtrl->resize(width(), h);
    m_pCtrl->move(1, height() - h - 5);
    update();
}

void AlarmRecordLinkPicturePanel::UpdateToolTips(bool full)
{
    m_pCtrl->ui->btnFullscreen->setToolTip(full ? tr("Exit Full Screen") : tr("Full Screen"));
}

void AlarmRecordLinkPicturePanel::OnSavePicture()
{
    if (!m_bHasPic)
        return;
    CSnapshotParam param;
    CServiceManager::GetInstance()->GetSysConfig(2, &param);
    const QString folder = QString::fromStdString(param.strSnapPath);
    // The copy keeps the temporary file's base name with .jpg, for example 3_1000_2_0.jpg.
    const QString name = QFileInfo(m_listPic.value(m_nCurIndex)).baseName() + QStringLiteral(".jpg");
    // The stored folder may or may not end with a separator.
    const QString dest = QDir(folder).filePath(name);
    // An empty folder and a failed copy give the same error. QFile::copy also fails when the
    // destination already exists.
    if (folder.isEmpty() || !QFile::copy(m_listPic.value(m_nCurIndex), dest)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(6)));
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(2, tr("Image saved successfully (%1).").arg(name),
                                           QByteArray(param.strSnapPath.c_str()), -1, dest.toUtf8()));
}
