/*
 * Builds the comparison card: a title bar with a details button, the captured face beside a
 * reference picture, and a floating similarity label. SetAlarm stores the alarm, decodes its
 * pictures and picks the reference picture by library type. The details button opens a snapshot
 * detail for whitelist alarms or a record detail for blacklist ones. While that detail runs,
 * refreshDetail, which SetAlarm emits, is connected to OnRefreshDetail, so a newer alarm updates
 * the open detail. The pre/next requests of both details are forwarded as the card's own show_pre
 * and show_next signals.
 */
#include "face_picshow.h"
#include "facelive_recorddetail.h"
#include "facelive_snapdetail.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {
// The placeholder resource shown whenever a picture is missing or cannot be decoded.
const char* const kFailPic = ":/pic/status/load_pic_fail_2.png";

QPixmap decoded(const QByteArray& data)
{
    QPixmap pic;
    // Empty data skips decoding, and a failed decode also yields a null pixmap, so callers only
    // need to check isNull.
    if (data.isEmpty() || !pic.loadFromData(data))
        return QPixmap();
    return pic;
}

QPixmap sized(const QPixmap& pic, int w, int h)
{
    // Aspect ratio is ignored, so a picture is stretched to exactly w by h.
    return pic.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Pixel of a face edge given in ten-thousandths of `size`.
int edge(int32_t value, int size)
{
    // For example, a 1920-pixel width with value 2500 gives 1920 * 2500 / 10000 = 480.
    return int(quint32(size) * quint32(value) / 10000u);
}
} // namespace

FacePicShow::FacePicShow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FacePicShow"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 10);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(30);
    auto* title = new QHBoxLayout(frame);
    title->setContentsMargins(10, 0, 10, 0);
    label_2 = new QLabel(tr("Comparison"), frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    title->addWidget(label_2);
    title->addStretch(1);
    btnAlarmDetail = new QPushButton(tr("Show Details"), frame);
    btnAlarmDetail->setObjectName(QStringLiteral("btnAlarmDetail"));
    title->addWidget(btnAlarmDetail);
    layout->addWidget(frame);
    auto* pics = new QHBoxLayout;
    pics->setSpacing(2);
    pics->setContentsMargins(10, 0, 10, 0);
    labelSnapPic = new QLabel(this);
    labelSnapPic->setObjectName(QStringLiteral("labelSnapPic"));
    labelStandarPic = new QLabel(this);
    labelStandarPic->setObjectName(QStringLiteral("labelStandarPic"));
    pics->addWidget(labelSnapPic);
    pics->addWidget(labelStandarPic);
    layout->addLayout(pics, 1);
    connect(btnAlarmDetail, &QPushButton::clicked, this, &FacePicShow::on_btnAlarmDetail_clicked);

    // The label is a child of the card but sits in no layout, so it floats above the pictures and
    // ShowSimilarity places it by hand.
    m_pSimilarLabel = new QLabel(this);
    m_pSimilarLabel->setObjectName(QStringLiteral("SimilarLabel"));
    m_pSimilarLabel->hide();
    // These replace the object names set above, so style sheets or lookups by name must use the
    // later names.
    frame->setObjectName(QStringLiteral("PanelBackground8_1"));
    btnAlarmDetail->setObjectName(QStringLiteral("ShowDetail"));
    m_pSnapDetail = new FaceLiveSnapDetail(this);
    // Both detail views forward their pre/next requests through the card's own signals, so whoever
    // listens to the card steps the list.
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_pre, this, &FacePicShow::show_pre);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_next, this, &FacePicShow::show_next);
    m_pRecordDetail = new FaceLiveRecordDetail(this);
    connect(m_pRecordDetail, &FaceLiveRecordDetail::show_pre, this, &FacePicShow::show_pre);
    connect(m_pRecordDetail, &FaceLiveRecordDetail::show_next, this, &FacePicShow::show_next);
}

FacePicShow::~FacePicShow() = default;

void FacePicShow::SetAlarm(const CFaceAlarmLogInfo& alarm)
{
    m_oAlarmInfo = alarm;
    // The signal fires after m_oAlarmInfo already holds the new alarm, so an open detail connected
    // to OnRefreshDetail re-reads the new record.
    emit refreshDetail();
    QPixmap face = decoded(alarm.facePic);
    const QPixmap scene = decoded(alarm.snapPic);
    // With no face picture, the face is cut from the scene using faceRect as left, top, right and
    // bottom in ten-thousandths. For a 1920x1080 scene and {2500, 2000, 5000, 6000}, the crop runs
    // from (480,216) to (960,648).
    if (face.isNull() && !scene.isNull()) {
        const int w = scene.width();
        const int h = scene.height();
        const int32_t* r = alarm.faceRect;
        face = scene.copy(QRect(QPoint(edge(r[0], w), edge(r[1], h)), QPoint(edge(r[2], w), edge(r[3], h))));
    }
    if (face.isNull())
        face = QPixmap(QString::fromLatin1(kFailPic));
    labelSnapPic->setPixmap(sized(face, 154, 186));
    // Whitelist alarms show the scene as the reference and hide the similarity; blacklist alarms
    // show the library member's photo and the similarity. Any other library type leaves the
    // reference picture and the label as they were.
    if (alarm.libType == FACE_LIB_WHITELIST) {
        labelStandarPic->setPixmap(sized(scene.isNull() ? QPixmap(QString::fromLatin1(kFailPic)) : scene, 240, 186));
        m_pSimilarLabel->hide();
    } else if (alarm.libType == FACE_LIB_BLACKLIST) {
        QPixmap photo = decoded(alarm.member.baPicData);
        if (photo.isNull())
            photo = QPixmap(QString::fromLatin1(kFailPic));
        labelStandarPic->setPixmap(sized(photo, 154, 186));
        ShowSimilarity();
    }
}

void FacePicShow::ShowSimilarity()
{
    // For example, a similarity of 87 reads "87%".
    m_pSimilarLabel->setText(QStringLiteral("%1%").arg(m_oAlarmInfo.similarity));
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);
    // The position depends on the card's current size: 10 px in from each side and 30 px above the
    // bottom. This is why showEvent repeats the placement.
    m_pSimilarLabel->resize(width() - 20, 20);
    m_pSimilarLabel->move(10, height() - 30);
    m_pSimilarLabel->repaint();
    m_pSimilarLabel->show();
    m_pSimilarLabel->raise();
}

void FacePicShow::AlarmToSnap(const CFaceAlarmLogInfo& alarm, CFaceSnapLogInfo& snap)
{
    // The alarm id and time become the snapshot's id and time, and the alarm source becomes its
    // camera name.
    snap.snapId = alarm.alarmId;
    snap.snapTime = alarm.alarmTime;
    snap.cameraName = alarm.alarmSource;
    snap.snapPicName = alarm.snapPicName;
    snap.snapPic = alarm.snapPic;
    snap.facePicName = alarm.facePicName;
    snap.facePic = alarm.facePic;
    for (int i = 0; i < 4; ++i)
        snap.faceRect[i] = alarm.faceRect[i];
}

void FacePicShow::on_btnAlarmDetail_clicked()
{
    if (m_oAlarmInfo.libType == FACE_LIB_WHITELIST) {
        CFaceSnapLogInfo snap;
        AlarmToSnap(m_oAlarmInfo, snap);
        // The connection exists only across the UiSeam::Exec call, so a refreshDetail emitted
        // meanwhile updates the detail. Removing it afterward keeps connections from stacking up
        // on later clicks.
        connect(this, &FacePicShow::refreshDetail, this, &FacePicShow::OnRefreshDetail);
        m_pSnapDetail->SetSnap(snap);
        UiSeam::Exec(m_pSnapDetail);
        disconnect(this, &FacePicShow::refreshDetail, this, &FacePicShow::OnRefreshDetail);
    } else if (m_oAlarmInfo.libType == FACE_LIB_BLACKLIST) {
        connect(this, &FacePicShow::refreshDetail, this, &FacePicShow::OnRefreshDetail);
        m_pRecordDetail->SetAlarm(m_oAlarmInfo);
        UiSeam::Exec(m_pRecordDetail);
        disconnect(this, &FacePicShow::refreshDetail, this, &FacePicShow::OnRefreshDetail);
    }
}

void FacePicShow::OnRefreshDetail()
{
    // Rebuilds the detail from m_oAlarmInfo by the same library-type rule the button uses.
    if (m_oAlarmInfo.libType == FACE_LIB_WHITELIST) {
        CFaceSnapLogInfo snap;
        AlarmToSnap(m_oAlarmInfo, snap);
        m_pSnapDetail->SetSnap(snap);
    } else if (m_oAlarmInfo.libType == FACE_LIB_BLACKLIST) {
        m_pRecordDetail->SetAlarm(m_oAlarmInfo);
    }
}

void FacePicShow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The label is only repositioned if it is currently visible, which after SetAlarm means a
    // blacklist alarm; the card's size is settled by the time it is shown.
    if (!m_pSimilarLabel->isHidden())
        ShowSimilarity();
}
