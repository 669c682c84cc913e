#pragma once
// Note that floats over a chart at the point under the mouse: axis label and up to two counts.
#include <QFrame>
#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;

class CInfornote : public QFrame
{
    Q_OBJECT
public:
    explicit CInfornote(QWidget* parent = nullptr);

    void SetAxisText(const QString& text);
    void SetEnteredNum(const QString& text);
    void SetLeftNum(const QString& text);
    void SetNumVisible(bool visible);

private:
    QLabel* m_pAxis = nullptr;
    QLabel* m_pEntered = nullptr;
    QLabel* m_pLeft = nullptr;
};
