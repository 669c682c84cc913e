#pragma once
// Keyword field that shows an italic hint while it is empty and unfocused.
#include <QLineEdit>
#include <QLineEdit>
#include <QString>
#include <QWidget>

class SearchLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget* parent = nullptr);

    void ClearInput();

signals:
    void input_changed(QString);

public slots:
    void onEditChanged(QString str);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bHint = true;
};
