#pragma once
// Image button with a normal, a hover and a disabled image that it switches itself.
#include <QIcon>
#include <QPushButton>
#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QWidget>

class CustomIconBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomIconBtn(QWidget* parent = nullptr);

    void SetIcons(const QString& normal, const QString& hover, const QString& disabled);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowDisabledIfAny();

    QIcon m_iconNormal;
    QIcon m_iconHover;
    QIcon m_iconDisabled;
};
