/*
 * Declares the four-part IPv4 editor. text() and setText work on the whole address and
 * SetSectionText on one part. The signals carry the address as typed whenever a part changes.
 */
#pragma once
// Dotted IPv4 address field of four number parts, with host and mask tests.
#include <QWidget>
#include <string>
#include <QString>
#include <QWidget>

class IpPartLineEdit;
class QFrame;

class IpAddress : public QWidget
{
    Q_OBJECT
public:
    explicit IpAddress(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void clear();
    void SetSectionText(const QString& text, int section);
    quint32 GetIpULong() const;
    bool IsValidHostIp() const;
    bool IsValidMask() const;
    static std::string ULongIpToString(quint32 ip);

signals:
    void textchanged(QString text);
    // Carries the four part texts as typed, part A first.
    void text_changed(QString section1, QString section2, QString section3, QString section4);
    // Sent only for edits by the user, not for text set in code.
    void textedited(QString text);

public slots:
    void setEnabled(bool bEnable);

private slots:
    void OnTextChanged(QString text);
    void OnTextEdited(QString text);

private:
    QString Composed() const;
    quint32 PartValue(int i) const;

    QFrame* m_pFrame = nullptr;
    IpPartLineEdit* m_pParts[4] = {};
};
