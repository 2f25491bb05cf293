/*
 * Drives a frmResumenMensual through its widgets, found by object name, and reads its grid back as
 * plain strings. The steps build on one another: lugar picks the lists from department down to
 * insurer, dosis adds the period and a vaccine, and teclear then types into a grid cell. The steps
 * that pick from a list return false when an entry is missing, so a test can stop there. The macro
 * at the end opens the database for a test function that has a motor column and a member bd.
 */
#pragma once
// The monthly-summary window under test: its controls by name and the steps a
// user takes to choose the filters and the period.
#include "FixturaResumen.h"
#include "VentanaPrueba.h"
#include "frmResumenMensual.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace vk::prueba::resumen {

inline const QString kPregunta = QStringLiteral("¿ Todos los datos suministrados están correctos ?");

struct Ventana {
    std::unique_ptr<frmResumenMensual> w = std::make_unique<frmResumenMensual>();

    template <class T>
    T* c(const char* nombre) const
    {
        return control<T>(w.get(), QString::fromLatin1(nombre));
    }
    QLineEdit* t(const char* n) const { return c<QLineEdit>(n); }
    QPushButton* b(const char* n) const { return c<QPushButton>(n); }
    QComboBox* l(const char* n) const { return c<QComboBox>(n); }
    QTableWidget* grid() const { return c<QTableWidget>("grdResumen"); }

    bool mostrar()
    {
        w->show();
        return QTest::qWaitForWindowActive(w.get());
    }
    bool elegir(const char* lista, const QString& texto) const
    {
        QComboBox* x = l(lista);
        const int i = x->findText(texto);
        // findText gives -1 for a missing text; the warning names the list, since the false that
        // comes back through a chain of && does not say which step failed.
        if (i < 0) {
            qWarning("La lista %s no tiene '%s'", lista, qPrintable(texto));
            return false;
        }
        x->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so it
        // is sent by hand for the window to react as to a real pick.
        emit x->activated(i);
        return true;
    }
    // The place, institution, regime and insurer of the fixture.
    bool lugar() const
    {
        return elegir("cmbDepto", QStringLiteral("ANTIOQUIA")) && elegir("cmbMpio", QStringLiteral("MEDELLIN")) &&
               elegir("cmbIPS", QStringLiteral("HOSPITAL UNO")) && elegir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")) &&
               elegir("cmbAdmin", QStringLiteral("NUEVA EPS"));
    }
    // Types year and month and leaves the month box with Enter.
    void periodo(const QString& a, const QString& m) const
    {
        t("txtMes")->clear();
        escribir(t("txtAno"), a);
        if (a.size() < 4)
            t("txtMes")->setFocus();
        escribir(t("txtMes"), m);
        enter(w.get());
    }
    bool dosis(const QString& vacuna = QStringLiteral("POLIO")) const
    {
        if (!lugar())
            return false;
        periodo(QStringLiteral("2015"), QStringLiteral("3"));
        return elegir("cmbVac_Aplic", vacuna);
    }
    QStringList titulos() const
    {
        QStringList r;
        for (int j = 0; j < grid()->columnCount(); ++j)
            r << grid()->horizontalHeaderItem(j)->text();
        return r;
    }
    QStringList filas() const
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i) {
            QStringList f;
            for (int j = 0; j < grid()->columnCount(); ++j)
                f << (grid()->item(i, j) ? grid()->item(i, j)->text() : QString());
            r << f.join(u'|');
        }
        return r;
    }
    // Typing a digit on a cell and Enter, as the user does.
    void teclear(int fila, int columna, const QString& digitos) const
    {
        // The first digit goes to whatever widget has the focus and the others to txtDato once it
        // shows: "125" sends "1" to the grid and "25" to the box. With the box hidden the
        // remaining digits are not sent.
        grid()->setCurrentCell(fila, columna);
        grid()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), digitos.left(1));
        if (digitos.size() > 1 && t("txtDato")->isVisible())
            QTest::keyClicks(t("txtDato"), digitos.mid(1));
    }
};

inline qint64 filasEsqTer()
{
    return numero(QStringLiteral("SELECT COUNT(*) FROM tblResumen_EsqTer"));
}


}  // namespace vk::prueba::resumen

// Has to stay a macro: QFETCH declares motor in the test function, and QSKIP and QVERIFY2 return
// from that function, which a helper function could not do.
#define VK_ABRIR()                                                        \
    QFETCH(char, motor);                                                  \
    if (motor == vk::kMotorServidor && !vk::prueba::hayServidorPrueba())  \
        QSKIP("VAKELOR_TEST_PG no está definido");                        \
    QVERIFY2(bd.abrir(motor) && datosBase(), qPrintable(Err().descripcion))
