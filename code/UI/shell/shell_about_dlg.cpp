#include "shell_about_dlg.h"
#include "CServiceManager.h"
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Shown as the version only when the configuration's version string is empty.
const char* const kBuildName = "Quorvex Client V1.0.0";
const char* const kInternalVersion = "QV1.0.0.1";
} // namespace

QString AboutDlg::BuildName()
{
    return QString::fromLatin1(kBuildName);
}

QString AboutDlg::BuildLine()
{
    // The date and time come from the compiler, so the line records when this file was built, not
    // when the program runs.
    return QStringLiteral("%1 Built on %2 %3")
        .arg(QLatin1String(kInternalVersion), QLatin1String(__DATE__), QLatin1String(__TIME__));
}

AboutDlg::AboutDlg(QWidget* parent)
    : DialogEx(parent)
{
    setObjectName("AboutDlg");
    // Minimum and maximum are both set here, so the later adjustSize calls cannot move the dialog
    // off 424 by 240.
    setFixedSize(424, 240);
    setWindowIcon(QIcon("pic/custom/quorvex.ico"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addSpacing(16); // under the title bar

    auto* upper = new QHBoxLayout;
    upper->setObjectName("horizontalLayout_3");
    upper->setSpacing(2);
    auto* left = new QHBoxLayout;
    left->setObjectName("horizontalLayout");
    left->setSpacing(20);
    auto* logo = new QPushButton(this);
    logo->setObjectName("pushButton");
    left->addWidget(logo, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setObjectName("verticalLayout_2");
    texts->setSpacing(4);
    texts->setContentsMargins(0, 4, 0, 0);
    auto* lblAppName = new QLabel(this);
    lblAppName->setObjectName("lblAppName");
    lblAppName->setWordWrap(true);
    lblAppName->setTextFormat(Qt::PlainText);
    texts->addWidget(lblAppName);
    auto* verRow = new QHBoxLayout;
    verRow->setObjectName("horizontalLayout_2");
    verRow->setSpacing(6);
    m_lblVersion = new QLabel(tr("Version:"), this);
    m_lblVersion->setObjectName("lblVersion");
    m_lblOutVer = new QLabel(this);
    m_lblOutVer->setObjectName("lblOutVer");
    m_lblOutVer->setWordWrap(true);
    m_lblOutVer->setTextFormat(Qt::PlainText);
    m_lblOutVer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verRow->addWidget(m_lblVersion);
    verRow->addWidget(m_lblOutVer);
    texts->addLayout(verRow);
    m_lblBuildTime = new QLabel(this);
    m_lblBuildTime->setObjectName("lblBuildTime");
    m_lblBuildTime->setWordWrap(true);
    texts->addWidget(m_lblBuildTime);
    texts->addStretch();
    left->addLayout(texts);
    // Stretch 1 gives the logo and text block all the spare width; the mobile app column keeps
    // only its own width.
    upper->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setObjectName("verticalLayout_4");
    right->setSpacing(0);
    auto* lblApp = new QLabel(tr("Mobile APP"), this);
    lblApp->setObjectName("lblApp");
    lblApp->setAlignment(Qt::AlignCenter);
    auto* qr = new QPushButton(this);
    qr->setObjectName("QRCode");
    right->addWidget(lblApp);
    right->addWidget(qr);
    upper->addLayout(right);
    outer->addLayout(upper);
    outer->addStretch();

    auto* bottom = new QVBoxLayout;
    bottom->setObjectName("verticalLayout_3");
    auto* line = new QFrame(this);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    bottom->addWidget(line);
    bottom->addSpacing(6);
    auto* row = new QHBoxLayout;
    row->setObjectName("leftBottomLayout");
    auto* copyright = new QPushButton(this);
    row->addWidget(copyright);
    row->addStretch();
    auto* okBtn = new QPushButton(tr("OK"), this);
    okBtn->setFixedHeight(20);
    okBtn->setMaximumWidth(500);
    row->addWidget(okBtn);
    bottom->addLayout(row);
    outer->addLayout(bottom);

    // These names replace the ones given at creation, so the logo button ends up as LogoIcon, not
    // pushButton.
    copyright->setObjectName("CopyrightIcon");
    logo->setObjectName("LogoIcon");
    okBtn->setObjectName("btnOk");

    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    const QString product = QString::fromStdString(info.strProductName);
    const QString text = QString::fromStdString(info.strCopyright);
    const QString url = QString::fromStdString(info.strCopyrightUrl);
    if (!text.isEmpty()) {
        auto* label = new QLabel(this);
        label->setObjectName("lblCopyright");
        if (!url.isEmpty()) {
            // Both parts escaped; links go through openUrl, which opens web addresses only.
            label->setTextFormat(Qt::RichText);
            label->setText(QStringLiteral("<a href = \"%1\"> %2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            connect(label, &QLabel::linkActivated, this, &AboutDlg::openUrl);
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
        }
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Light enough on the dark dialog.
        QPalette pal = label->palette();
        pal.setColor(QPalette::Link, QColor(0x5a, 0xa2, 0xea));
        pal.setColor(QPalette::LinkVisited, QColor(0x5a, 0xa2, 0xea));
        label->setPalette(pal);
        row->insertWidget(1, label, 1);
    } else {
        copyright->hide();
    }
    // A zero flag hides both the app caption and its code button.
    if (info.bShowMobileApp == 0) {
        lblApp->hide();
        qr->hide();
    }
    lblAppName->setText(product);
    const QString title = tr("About %1").arg(product);
    setWindowTitle(title);
    SetTitle(title);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::close);
    m_lblOutVer->setText(info.strVersion.empty() ? BuildName() : QString::fromStdString(info.strVersion));
    m_lblBuildTime->setText(BuildLine());
    // Hidden at start; only eventFilter shows it.
    m_lblBuildTime->hide();
    m_lblVersion->installEventFilter(this);
    m_lblOutVer->installEventFilter(this);
    adjustSize();
}

AboutDlg::~AboutDlg() = default;

void AboutDlg::openUrl(QString url)
{
    // Tolerant parsing accepts loosely written addresses. Anything that does not parse to a valid
    // http or https URL, such as a mailto or file link, is dropped without a message.
    const QUrl target = QUrl(url, QUrl::TolerantMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != "http" && scheme != "https"))
        return;
    QDesktopServices::openUrl(target);
}

bool AboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double-click on either version label counts. Once shown, the build line stays visible
    // for the dialog's lifetime, and adjustSize recomputes the layout for the extra line.
    if ((watched == m_lblOutVer || watched == m_lblVersion) && event->type() == QEvent::MouseButtonDblClick) {
        m_lblBuildTime->show();
        adjustSize();
    }
    // Returning false lets the labels still receive every event, including the double-click.
    return false;
}
