/*
 * Builds and fills the detail dialog of one face alarm. The constructor lays out a comparison
 * panel (the face, the library photo, the camera and the time), a personal panel with five custom
 * attribute slots, and a button bar. SetAlarmInfo decodes the alarm's pictures, frames the face on
 * the scene kept in m_pixFull, fills every label and shows or hides the attribute slots. The
 * similarity label floats inside the comparison frame outside any layout, so PlaceSimilarLabel
 * positions it by hand after each fill and on each show. Previous and Next only emit signals; the
 * owner refills the dialog through SetAlarmInfo.
 */
#include "facelive_recorddetail.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "face_libform.h"
#include "face_picfullscreen.h"
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {
// Fallback picture loaded when a face, scene or library photo does not decode.
const char* const kLoadFail = ":/pic/status/load_pic_fail_2.png";

void Log(int level, int line, const QString& text)
{
    // Sends the text to the service log with the process id, the calling thread's id and this
    // file's fixed tag. SetAlarmInfo uses it at level 3 for custom attribute ids outside 1 to 5.
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/facelive_recorddetail", line, text);
}

int Scaled(int32_t value, int size)
{
    // faceRect values are ten-thousandths of the picture size, computed in unsigned 32-bit
    // arithmetic with truncation. For example, 2500 on a 1920-wide scene gives 2500*1920/10000 =
    // 480.
    return int(quint32(value) * quint32(size) / 10000u);
}

QLabel* PlainLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A value from outside, shown as plain text.
QLabel* ValueLabel(QWidget* parent, const QString& name)
{
    // Without PlainText a QLabel guesses the format, and text that looks like markup could be
    // rendered as rich text.
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

FaceLiveRecordDetail::FaceLiveRecordDetail(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceLiveRecordDetail"));
    resize(943, 525);
    setWindowTitle(tr("Details"));

    auto* verticalLayout_9 = new QVBoxLayout(this);
    verticalLayout_9->setContentsMargins(0, 30, 0, 0);
    auto* horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setContentsMargins(9, 15, 9, 9);

    // Comparison panel.
    frame_3 = new QFrame(this);
    frame_3->setFrameShape(QFrame::StyledPanel);
    frame_3->setFrameShadow(QFrame::Raised);
    frame_3->setMinimumSize(500, 440);
    auto* verticalLayout = new QVBoxLayout(frame_3);
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    pushButton = new QPushButton(tr("Comparison"), frame_3);
    pushButton->setMinimumHeight(30);
    verticalLayout->addWidget(pushButton);
    frame = new QFrame(frame_3);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* gridLayout = new QGridLayout(frame);
    gridLayout->setHorizontalSpacing(2);
    gridLayout->setVerticalSpacing(10);
    gridLayout->setContentsMargins(10, 0, 10, 0);
    // Row 1 holds the two pictures and takes all the extra height of the comparison frame.
    gridLayout->addWidget(PlainLabel(tr("Face"), frame, "label"), 0, 0);
    gridLayout->addWidget(PlainLabel(tr("Library Photo"), frame, "label_2"), 0, 1);
    snapLabel = ValueLabel(frame, QStringLiteral("snapLabel"));
    libLabel = ValueLabel(frame, QStringLiteral("libLabel"));
    gridLayout->addWidget(snapLabel, 1, 0);
    gridLayout->addWidget(libLabel, 1, 1);
    gridLayout->setRowStretch(1, 1);
    verticalLayout->addWidget(frame);
    auto* gridLayout_2 = new QGridLayout;
    gridLayout_2->setSpacing(12);
    gridLayout_2->setContentsMargins(10, 10, 10, 9);
    gridLayout_2->addWidget(PlainLabel(tr("Camera"), frame_3, "label_24"), 0, 0);
    cameraName = ValueLabel(frame_3, QStringLiteral("cameraName"));
    gridLayout_2->addWidget(cameraName, 0, 1);
    gridLayout_2->addWidget(PlainLabel(tr("Time"), frame_3, "label_25"), 1, 0);
    snapTime = ValueLabel(frame_3, QStringLiteral("snapTime"));
    gridLayout_2->addWidget(snapTime, 1, 1);
    gridLayout_2->setColumnStretch(1, 1);
    verticalLayout->addLayout(gridLayout_2);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_5->addWidget(frame_3);

    // Personal panel.
    frame_4 = new QFrame(this);
    frame_4->setFrameShape(QFrame::StyledPanel);
    frame_4->setFrameShadow(QFrame::Raised);
    frame_4->setMinimumSize(378, 440);
    auto* verticalLayout_8 = new QVBoxLayout(frame_4);
    verticalLayout_8->setSpacing(0);
    verticalLayout_8->setContentsMargins(0, 0, 0, 9);
    pushButton_2 = new QPushButton(tr("Personal Info"), frame_4);
    pushButton_2->setMinimumHeight(30);
    verticalLayout_8->addWidget(pushButton_2);
    auto* gridLayout_4 = new QGridLayout;
    gridLayout_4->setSpacing(10);
    gridLayout_4->setContentsMargins(6, 10, 9, 9);
    oName = ValueLabel(frame_4, QStringLiteral("oName"));
    oGender = ValueLabel(frame_4, QStringLiteral("oGender"));
    oBirth = ValueLabel(frame_4, QStringLiteral("oBirth"));
    oRegion = ValueLabel(frame_4, QStringLiteral("oRegion"));
    oRegion->setWordWrap(true);
    oIdNo = ValueLabel(frame_4, QStringLiteral("oIdNo"));
    gridLayout_4->addWidget(PlainLabel(tr("Name"), frame_4, "label_27"), 0, 0);
    gridLayout_4->addWidget(oName, 0, 1, 1, 2);
    gridLayout_4->addWidget(PlainLabel(tr("Gender"), frame_4, "label_29"), 1, 0);
    gridLayout_4->addWidget(oGender, 1, 1, 1, 2);
    gridLayout_4->addWidget(PlainLabel(tr("Date of Birth"), frame_4, "label_31"), 2, 0);
    gridLayout_4->addWidget(oBirth, 2, 1, 1, 2);
    // Native place spans two rows beside a word-wrapped value, so a long region can use a second
    // line.
    gridLayout_4->addWidget(PlainLabel(tr("Native Place"), frame_4, "label_33"), 3, 0, 2, 1);
    gridLayout_4->addWidget(oRegion, 3, 1, 2, 2);
    gridLayout_4->addWidget(PlainLabel(tr("ID No."), frame_4, "label_36"), 5, 0);
    gridLayout_4->addWidget(oIdNo, 5, 1, 1, 2);
    // Five attribute slots on rows 6 to 10; SetAlarmInfo fills slot i for property id i+1.
    for (int i = 0; i < 5; ++i) {
        labelProperty[i] = ValueLabel(frame_4, QStringLiteral("labelProperty%1").arg(i + 1));
        oProperty[i] = ValueLabel(frame_4, QStringLiteral("oProperty%1").arg(i + 1));
        oProperty[i]->setWordWrap(true);
        if (i == 1)
            labelProperty[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        gridLayout_4->addWidget(labelProperty[i], 6 + i, 0);
        gridLayout_4->addWidget(oProperty[i], 6 + i, 1, 1, 2);
    }
    // Column 2 takes the extra width, so the captions in column 0 stay narrow.
    gridLayout_4->setColumnStretch(2, 1);
    verticalLayout_8->addLayout(gridLayout_4);
    verticalLayout_8->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_5->addWidget(frame_4, 1);
    verticalLayout_9->addLayout(horizontalLayout_5);

    // Button bar.
    downframe = new QFrame(this);
    auto* horizontalLayout_4 = new QHBoxLayout(downframe);
    horizontalLayout_4->setContentsMargins(9, 5, 9, 5);
    btnShowOrgPic = new QPushButton(tr("Show Original Snapshot"), downframe);
    horizontalLayout_4->addWidget(btnShowOrgPic);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnPre = new QPushButton(tr("Previous"), downframe);
    btnNext = new QPushButton(tr("Next"), downframe);
    btnCancel = new QPushButton(tr("Cancel"), downframe);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout_4->addWidget(btnPre);
    horizontalLayout_4->addWidget(btnNext);
    horizontalLayout_4->addWidget(btnCancel);
    verticalLayout_9->addWidget(downframe);

    connect(btnShowOrgPic, &QPushButton::clicked, this, &FaceLiveRecordDetail::on_btnShowOrgPic_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &FaceLiveRecordDetail::on_btnCancel_clicked);

    // A child of frame that is in no layout; PlaceSimilarLabel sets its place along the bottom of
    // the frame, over the pictures' row.
    m_pSimilarLabel = new QLabel(frame);
    m_pSimilarLabel->setObjectName(QStringLiteral("SimilarLabel"));
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);

    // Style names.
    frame_3->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    frame_4->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    pushButton->setObjectName(QStringLiteral("PanelCtrl"));
    pushButton_2->setObjectName(QStringLiteral("PanelCtrl"));
    downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    btnShowOrgPic->setObjectName(QStringLiteral("btnOk"));
    btnPre->setObjectName(QStringLiteral("btnStep"));
    btnNext->setObjectName(QStringLiteral("btnStep"));

    // Created once and reused for every alarm shown; the destructor deletes it.
    m_pFullScreen = new FacePicFullScreen(this);
    connect(btnPre, &QPushButton::clicked, this, &FaceLiveRecordDetail::show_pre);
    connect(btnNext, &QPushButton::clicked, this, &FaceLiveRecordDetail::show_next);
}

FaceLiveRecordDetail::~FaceLiveRecordDetail()
{
    delete m_pFullScreen;
}

void FaceLiveRecordDetail::SetAlarmInfo(const CFaceAlarmLogInfo& info)
{
    // The face comes from facePic. When that does not decode and the scene does, the face is cut
    // from the scene below.
    QPixmap face;
    face.loadFromData(info.facePic);
    // Cleared before loading, so the button and the full screen view depend only on this alarm's
    // scene.
    m_pixFull = QPixmap();
    m_pixFull.loadFromData(info.snapPic);
    btnShowOrgPic->hide();
    if (!m_pixFull.isNull()) {
        const int w = m_pixFull.width();
        const int h = m_pixFull.height();
        // For example, faceRect {2500, 2000, 5000, 6000} on a 1920x1080 scene gives corners (480,
        // 216) and (960, 648).
        const QRect rect(QPoint(Scaled(info.faceRect[0], w), Scaled(info.faceRect[1], h)),
                         QPoint(Scaled(info.faceRect[2], w), Scaled(info.faceRect[3], h)));
        // The crop is taken before the red frame is painted, so the face picture carries no frame.
        if (face.isNull())
            face = m_pixFull.copy(rect);
        QPainter p(&m_pixFull);
        p.setPen(QPen(QColor(0xFF, 0x00, 0x00), 2));
        p.drawRect(rect);
        p.end();
        // The button stays hidden from the step above unless the scene decodes.
        btnShowOrgPic->show();
    }
    if (face.isNull())
        face.load(QString::fromLatin1(kLoadFail));
    // Both pictures are forced to 240x280 with the aspect ratio ignored, so the two sit at the
    // same size.
    snapLabel->setPixmap(face.scaled(240, 280, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    QPixmap lib;
    if (!lib.loadFromData(info.member.baPicData))
        lib.load(QString::fromLatin1(kLoadFail));
    libLabel->setPixmap(lib.scaled(240, 280, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    cameraName->setText(QString::fromStdString(info.alarmSource));
    snapTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(info.alarmTime)));

    const CFaceInfo& m = info.member;
    oName->setText(QString::fromStdString(m.strName));
    // Any nonzero gender value passes true to GenderText.
    oGender->setText(FaceLibForm::GenderText(m.nGender != 0));
    oBirth->setText(QString::fromStdString(m.strBirthday));
    // Empty parts keep their spaces; an empty province gives "Country  City" with two spaces.
    oRegion->setText(QStringLiteral("%1 %2 %3")
                         .arg(QString::fromStdString(m.strCountry), QString::fromStdString(m.strProvince),
                              QString::fromStdString(m.strCity)));
    oIdNo->setText(QString::fromStdString(m.strIdNo));

    // Similarity shown as an unsigned whole number with a percent sign; 87 gives "87%".
    m_pSimilarLabel->setText(QStringLiteral("%1%").arg(quint32(info.similarity)));
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);
    // Placed again because the text changed; showEvent repeats this when the dialog appears.
    PlaceSimilarLabel();

    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    for (const CCustomProperty& prop : props) {
        // Only ids 1 to 5 have a slot; any other id is logged and skipped, and the loop goes on.
        if (prop.lPropertyId < 1 || prop.lPropertyId > 5) {
            Log(3, __LINE__, QStringLiteral("Invalid face custom attribute [%1]").arg(prop.lPropertyId));
            continue;
        }
        const int i = int(prop.lPropertyId) - 1;
        const auto value = m.mapProperty.find(prop.lPropertyId);
        // A slot shows only when the property is enabled and the member has a value under its id.
        // Otherwise both its caption and its value are hidden.
        if (prop.nEnable != 0 && value != m.mapProperty.end()) {
            labelProperty[i]->setText(QString::fromStdString(prop.strPropertyName));
            oProperty[i]->setText(QString::fromStdString(value->second));
            labelProperty[i]->show();
            oProperty[i]->show();
        } else {
            labelProperty[i]->hide();
            oProperty[i]->hide();
        }
    }
}

void FaceLiveRecordDetail::PlaceSimilarLabel()
{
    // The label sits 11 px in from each side and 21 px above the bottom. A 480x300 frame gives
    // position (11, 279) and size 458x20, ending one pixel above the frame's last row.
    const int w = frame->width();
    const int h = frame->height();
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);
    m_pSimilarLabel->move(11, h - 21);
    m_pSimilarLabel->resize(w - 22, 20);
    // repaint draws at once instead of waiting for the event loop.
    m_pSimilarLabel->repaint();
}

void FaceLiveRecordDetail::on_btnShowOrgPic_clicked()
{
    // Shows the scene with the red face frame painted in SetAlarmInfo; the button offering this is
    // hidden when no scene decoded.
    m_pFullScreen->SetPixmap(m_pixFull);
    m_pFullScreen->showFullScreen();
}

void FaceLiveRecordDetail::on_btnCancel_clicked()
{
    reject();
}

void FaceLiveRecordDetail::showEvent(QShowEvent* event)
{
    // The frame's size at show time can differ from its size when SetAlarmInfo ran, so the label
    // is placed again before the base handler runs.
    PlaceSimilarLabel();
    DialogEx::showEvent(event);
}
