#include "ip_address.h"
#include "CCommonUtil.h"
#include "ip_partlineedit.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

IpAddress::IpAddress(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("IpAddress");
    resize(397, 39);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName("frame");
    m_pFrame->setFrameShape(QFrame::Panel);
    m_pFrame->setFrameShadow(QFrame::Sunken);
    outer->addWidget(m_pFrame);
    auto* row = new QHBoxLayout(m_pFrame);
    row->setObjectName("horizontalLayout");
    row->setSpacing(2);
    row->setContentsMargins(1, 1, 1, 1);
    const char* partNames[] = {"oPartA", "oPartB", "oPartC", "oPartD"};
    const char* dotNames[] = {"label", "label_2", "label_3"};
    // Parts first, so that the focus chain runs from part to part.
    for (int i = 0; i < 4; ++i) {
        m_pParts[i] = new IpPartLineEdit(m_pFrame);
        m_pParts[i]->setObjectName(QLatin1String(partNames[i]));
        m_pParts[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // The dots join the row only now, so they come after all four parts in the focus chain. That
    // keeps the parts next to each other there, which IpPartLineEdit's dot and Backspace moves
    // rely on.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), m_pFrame);
            dot->setObjectName(QLatin1String(dotNames[i - 1]));
            row->addWidget(dot);
        }
        row->addWidget(m_pParts[i]);
    }
    for (int i = 0; i < 3; ++i)
        setTabOrder(m_pParts[i], m_pParts[i + 1]);

    m_pFrame->setObjectName("IPEdit");
    for (IpPartLineEdit* part : m_pParts) {
        part->setObjectName("CustomEdit");
        // The placeholder shows 0 in an empty part, the same value text() reads for it.
        part->setPlaceholderText("0");
        connect(part, &QLineEdit::textChanged, this, &IpAddress::OnTextChanged);
        connect(part, &QLineEdit::textEdited, this, &IpAddress::OnTextEdited);
    }
}

QString IpAddress::Composed() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_pParts[0]->text(), m_pParts[1]->text(), m_pParts[2]->text(), m_pParts[3]->text());
}

void IpAddress::OnTextChanged(QString)
{
    emit textchanged(Composed());
    emit text_changed(m_pParts[0]->text(), m_pParts[1]->text(), m_pParts[2]->text(), m_pParts[3]->text());
}

void IpAddress::OnTextEdited(QString)
{
    emit textedited(Composed());
}

QString IpAddress::text() const
{
    QStringList parts;
    for (const IpPartLineEdit* part : m_pParts)
        parts << (part->text().isEmpty() ? QStringLiteral("0") : part->text());
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2], parts[3]);
}

void IpAddress::setText(const QString& text)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)")));
    if (re.match(text).hasMatch()) {
        const QStringList pieces = text.split(QLatin1Char('.'));
        // Each part whose text changes emits textChanged, so textchanged can fire once per part.
        for (int i = 0; i < 4; ++i)
            m_pParts[i]->setText(pieces.at(i));
    } else {
        clear();
    }
}

void IpAddress::clear()
{
    for (IpPartLineEdit* part : m_pParts)
        part->setText(QString());
}

void IpAddress::setEnabled(bool bEnable)
{
    for (IpPartLineEdit* part : m_pParts)
        part->setEnabled(bEnable);
    QWidget::setEnabled(bEnable);
}

void IpAddress::SetSectionText(const QString& text, int section)
{
    // A section outside 0 to 3 is ignored.
    if (section >= 0 && section < 4)
        m_pParts[section]->setText(text);
}

quint32 IpAddress::GetIpULong() const
{
    // Goes through text(), so empty parts convert as 0.
    return static_cast<quint32>(CCommonUtil::ToULongIp(text().toUtf8().toStdString()));
}

quint32 IpAddress::PartValue(int i) const
{
    return m_pParts[i]->text().toUInt(); // empty reads as 0
}

bool IpAddress::IsValidHostIp() const
{
    const quint32 first = PartValue(0);
    const quint32 last = PartValue(3);
    return first >= 1 && first <= 223 && first != 127 && last != 0 && last != 255;
}

bool IpAddress::IsValidMask() const
{
    quint32 m = (PartValue(0) << 24) + (PartValue(1) << 16) + (PartValue(2) << 8) + PartValue(3);
    while (m != 0) {
        if (!(m & 0x80000000u))
            return false;
        m <<= 1;
    }
    return true;
}

std::string IpAddress::ULongIpToString(quint32 ip)
{
    return QHostAddress(ip).toString().toUtf8().toStdString();
}
