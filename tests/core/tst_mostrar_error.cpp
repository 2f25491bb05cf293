// The common error reporter: exact texts, icons, titles and flags.
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"

#include <QTest>

using namespace vk;

class TstMostrarError : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciarGlobales(); }

    void errorComun()
    {
        prueba::MensajesGuionados m;
        Err().fijar(ClaseError::Otro, QStringLiteral("no such table: tblX"));
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(CalcularEdad)"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(CalcularEdad)\n[ no such table: tblX ]."));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("Error"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(gHuboError);
        QVERIFY(!gHuboErrorProceso);
        QVERIFY(!Err().hay());
    }

    void tiempoAgotado()
    {
        prueba::MensajesGuionados m;
        Err().fijar(ClaseError::TiempoAgotado, QStringLiteral("database is locked"));
        Mostrar_Error(QStringLiteral("frmCierreMes(cmdAceptar_click)"));
        QVERIFY(m.ultimo()->texto.startsWith(
            QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se encuentra la base de datos. \n")));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VAKELOR"));
        QVERIFY(gHuboError);
        QVERIFY(gHuboErrorProceso);
        QVERIFY(!Err().hay());
    }
};

QTEST_MAIN(TstMostrarError)
#include "tst_mostrar_error.moc"
