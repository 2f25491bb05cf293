#pragma once
// Helpers for window tests: find controls by objectName, type into them, click.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace vk::prueba {

template <typename T>
T* control(QWidget* ventana, const QString& nombre)
{
    T* c = ventana->findChild<T*>(nombre);
    if (!c)
        qWarning("No existe el control %s", qPrintable(nombre));
    return c;
}

// Replaces the text of a box the way a user does: focus, select all, type.
inline void escribir(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

inline void clic(QAbstractButton* boton)
{
    QTest::mouseClick(boton, Qt::LeftButton);
}

// Chooses the item whose text is `texto`; false when there is none.
inline bool elegir(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    return true;
}

}  // namespace vk::prueba
