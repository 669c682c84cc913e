/*
 * Maps output format codes to display text and provides the dialog that chooses the format of one
 * decoding output. SetChannel reads the output and its device from the service, fills the
 * read-only name fields, and lists the formats the output offers in ascending code order. OK
 * stores the chosen code, and GetResolution returns it afterwards. If no entry is current, it
 * returns the code SetChannel received. Before SetChannel it returns 27.
 */
#include "decoder_chnconfig.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

QString GetVideoFmtText(int fmt)
{
    static const char* const kTexts[] = {
        "720*486/30Hz",          "720*576/25Hz",          "1024*768/60Hz",         "1280*720/24Hz",
        "1280*720/25Hz",         "1280*720/30Hz",         "1280*720/50Hz",         "1280*720/60Hz",
        "1280*1024/60Hz",        "1360*768/60Hz",         "1400*1050/60Hz",        "1440*900/60Hz",
        "1600*1200/60Hz",        "1920*1080/24Hz(1080P)", "1920*1080/25Hz(1080P)", "1920*1080/30Hz(1080P)",
        "1920*1080/48Hz(1080I)", "1920*1080/50Hz(1080I)", "1920*1080/50Hz(1080P)", "1920*1080/60Hz(1080I)",
        "1920*1080/60Hz(1080P)", "1920*1200/60Hz",        "2048*1536/60Hz",        "2560*1600/60Hz",
        "2560*1440/60Hz",        "3840*2160/30Hz",        "3840*2160/60Hz"};
    // The code is checked against the table's size, so a negative or too-large code gets empty
    // text and a log line, never an out-of-range read.
    if (fmt < 0 || fmt >= int(sizeof(kTexts) / sizeof(kTexts[0]))) {
        QV_LOG(3, QStringLiteral("Invalid video fmt [%1]").arg(fmt).toUtf8().constData());
        return QString();
    }
    return QString::fromLatin1(kTexts[fmt]);
}

DecoderChnConfig::DecoderChnConfig(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DecoderChnConfig"));
    resize(440, 272);
    setWindowTitle(tr("Video Wall Resolution"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addSpacing(30);
    auto* form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(31);
    form->setContentsMargins(40, 0, 60, 0);
    // Each call adds one labelled row to the form, with the label object named as given and
    // parented to the dialog.
    auto row = [this, form](const char* labelName, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        form->addRow(label, field);
    };
    m_pDecoder = new QLineEdit(this);
    m_pDecoder->setObjectName(QStringLiteral("decoder"));
    m_pDecoder->setReadOnly(true);
    m_pChannel = new QLineEdit(this);
    m_pChannel->setObjectName(QStringLiteral("channel"));
    m_pChannel->setReadOnly(true);
    m_pReso = new QComboBox(this);
    m_pReso->setObjectName(QStringLiteral("cbxReso"));
    row("label_3", tr("Decoder"), m_pDecoder);
    row("label_2", tr("Channel"), m_pChannel);
    row("label", tr("Resolution"), m_pReso);
    layout->addLayout(form);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &DecoderChnConfig::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &DecoderChnConfig::on_btnCancel_clicked);
    m_pOk->setObjectName(QStringLiteral("btnOk"));

    m_pReso->setView(new QListView(m_pReso));
    m_nResolution = 27;
}

void DecoderChnConfig::SetChannel(CHN_ID output, int fmt)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CChannelBean chn;
    // The decode-output type is set in chn before GetChnInfo reads into it.
    chn.channelType = CHANNEL_TYPE_DECODE_OUT;
    // On failure the fields, the list and m_nResolution keep their previous contents.
    if (svc->GetChnInfo(output, chn) != 0)
        return;
    CDeviceBean dev;
    svc->DevGetElement(chn.deviceId, dev);
    m_pDecoder->setText(QString::fromStdString(dev.name));
    m_pChannel->setText(QString::fromStdString(chn.name));

    m_pReso->clear();
    // The offered codes are sorted, so for example {20, 7, 13} appear as 7, 13, 20, each entry
    // carrying its code as data.
    std::vector<int32_t> formats(chn.decode.formats.begin(), chn.decode.formats.end());
    std::sort(formats.begin(), formats.end());
    for (int32_t f : formats)
        m_pReso->addItem(GetVideoFmtText(f), int(f));
    // If fmt is not among the offered codes, findData gives -1 and no entry is current, which
    // on_btnOK_clicked then keeps as fmt.
    m_pReso->setCurrentIndex(m_pReso->findData(fmt));
    m_nResolution = fmt;
}

void DecoderChnConfig::on_btnOK_clicked()
{
    // With no entry current (a format the output lacks) the code SetChannel gave stays.
    if (m_pReso->currentIndex() >= 0)
        m_nResolution = m_pReso->currentData().toInt();
    accept();
}

void DecoderChnConfig::on_btnCancel_clicked()
{
    reject();
}
