// The kardex window on both engines: the choice of institution, supply and lot,
// the save with its refusals (each one leaving the database as it was), a failed
// write at each table, Enter saving what the database holds rather than a stale
// preview, a user bound to one institution, and two workstations on one lot.
#include "FixturaKardex.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmInsumos.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kIps = QStringLiteral("050010000001");
const QString kExito = QStringLiteral("Kardex Actualizado exitosamente \n Si no visualiza el lote que acaba de "
                                      "ingresar/actualizar en el listado inferior, \n Cambie de Sector o Biológico y "
                                      "verifique de nuevo la información");
const QString kPregunta1 = QStringLiteral("¿ Todos los datos están correctos ? ");

QStringList tablasKardex()
{
    QStringList l;
    for (const char* t : {"tblKardeencabeinst", "tblKardMoviInst", "tblInsumos_CantiMinXIPS"})
        l += instantanea(QString::fromLatin1(t));
    return l;
}

QStringList cuatroTablas()
{
    QStringList l;
    for (const char* t : {"tblKardeencabeinst", "tblKardMoviInst", "tblInsumos_CantiMinXIPS", "tblResumen_MoviXBiol"})
        l += instantanea(QString::fromLatin1(t));
    return l;
}

QString hoyTexto(int dias = 0)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("yyyy/MM/dd"));
}

bool conDerechoKardex(bool actualizar)
{
    gSuperUsuario = false;
    gCodPerfil = QStringLiteral("09");
    return fijarK(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'PRUEBA')")) &&
           fijarK(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu)"
                                 " VALUES ('01050100000000', 'KARDEX', 'mnuKard')")) &&
           fijarK(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir,"
                                 " logActualizar, logEliminar, logImprimir) VALUES ('09', '01050100000000', ?, ?, ?, ?)"),
                  {true, actualizar, false, false});
}

// Makes inserts and updates of the table fail.
bool rechazar(const QString& tabla)
{
    if (gConexion.esServidor())
        return fijarK(QStringLiteral("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN"
                                     " RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql")) &&
               fijarK(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW"
                                     " EXECUTE FUNCTION vk_rechazo()")
                          .arg(tabla));
    return fijarK(QStringLiteral("CREATE TRIGGER vk_rechazo_i BEFORE INSERT ON %1 BEGIN"
                                 " SELECT RAISE(ABORT, 'escritura rechazada'); END")
                      .arg(tabla)) &&
           fijarK(QStringLiteral("CREATE TRIGGER vk_rechazo_u BEFORE UPDATE ON %1 BEGIN"
                                 " SELECT RAISE(ABORT, 'escritura rechazada'); END")
                      .arg(tabla));
}

// The window, driven as a user does.
struct Kardex {
    frmInsumos w;
    Kardex()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    void elegir(QComboBox* l, const QString& texto)
    {
        const int i = l->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        l->setCurrentIndex(i);
        emit l->activated(i);
    }
    // Institution, kind and supply.
    void institucion(bool biologico = true, const QString& producto = QStringLiteral("TRIPLE VIRAL"))
    {
        if (w.cmbDepto_P->isEnabled()) {
            elegir(w.cmbDepto_P, QStringLiteral("ANTIOQUIA"));
            elegir(w.cmbMpio_P, QStringLiteral("MEDELLIN"));
            elegir(w.cmbPrestadora, QStringLiteral("HOSPITAL UNO"));
        }
        clic(biologico ? w.optBiol : w.optInsu);
        elegir(w.cmbInsumos, producto);
    }
    // Types the lot number and leaves the list.
    void lote(const QString& nro)
    {
        w.cmbLotes->setFocus();
        w.cmbLotes->lineEdit()->selectAll();
        QTest::keyClicks(w.cmbLotes->lineEdit(), nro);
        w.cmbLaboratorios->setFocus();
    }
    void atributosNuevo(bool biologico = true)
    {
        elegir(w.cmbLaboratorios, QStringLiteral("LABORATORIO UNO"));
        if (biologico) {
            elegir(w.cmbTiposPresentacion, QStringLiteral("MULTIDOSIS"));
            elegir(w.cmbFormasInsumo, QStringLiteral("LIOFILIZADO"));
        }
        escribir(w.txtDia_Venc, QStringLiteral("31"));
        escribir(w.txtMes_Venc, QStringLiteral("12"));
        escribir(w.txtAno_Venc, QStringLiteral("2099"));
    }
    void movimiento(const QString& tipo, const QString& cantidad, const QString& valor = QString())
    {
        w.cmbTipoMovto->setFocus();
        elegir(w.cmbTipoMovto, tipo);
        if (!valor.isEmpty())
            escribir(w.txtValUnit, valor);
        escribir(w.txtCant_Movi, cantidad);
    }
};

}  // namespace

class TstFrmInsumos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    bool base()
    {
        gCodPais = QStringLiteral("057");
        gCodIPSUsuario.clear();
        gSuperUsuario = true;
        gNombreUsuario = QStringLiteral("ANA PRUEBA");
        gCodIPSKardex.clear();
        return datosKardex();
    }

private slots:
    void init() { Err().limpiar(); }
    void cleanup()
    {
        gCodIPSUsuario.clear();
        gConexion.cerrar();
    }

    // A new lot's first entry creates its header and movement 1; the stock row and
    // the month's automatic summary follow. Saved with Enter from the quantity box.
    void nuevoLote_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("biologico");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(m == kMotorEscritorio ? "A biológico" : "S biológico") << m << true;
            QTest::newRow(m == kMotorEscritorio ? "A jeringa" : "S jeringa") << m << false;
        }
    }
    void nuevoLote()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, biologico);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion(biologico, biologico ? QStringLiteral("TRIPLE VIRAL") : QStringLiteral("JERINGA 1 ML"));
        k.lote(QStringLiteral("ab-1"));
        QCOMPARE(k.w.cmbLotes->currentText(), QStringLiteral("AB-1"));
        QVERIFY(!k.w.txtValUnit->isReadOnly());
        k.atributosNuevo(biologico);
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("40"), QStringLiteral("1250.5"));
        QCOMPARE(k.w.txtValUnit->text(), QStringLiteral("1,250.50"));
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        k.w.txtCant_Movi->setFocus();
        enter(&k.w);
        QVERIFY(!m.textos().isEmpty());
        QCOMPARE(m.textos().last(), kExito);
        const QString prod = biologico ? QStringLiteral("B1") : QStringLiteral("J1");
        const auto e = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardeencabeinst"));
        QVERIFY(e);
        QCOMPARE(e->texto(u"strNroLote"), QStringLiteral("AB-1"));
        QCOMPARE(e->entero(u"lngCantiActual"), 40);
        QCOMPARE(e->entero(u"intCantiPresen"), 40);
        QCOMPARE(e->texto(u"strCodPresen"), biologico ? QStringLiteral("02") : QStringLiteral("00"));
        QCOMPARE(e->texto(u"strCodformaprod"), biologico ? QStringLiteral("01") : QStringLiteral("00"));
        QCOMPARE(e->texto(u"strTipoInsumo"), biologico ? QStringLiteral("B") : QStringLiteral("J"));
        QCOMPARE(e->texto(u"dtmFechaVenc"), QStringLiteral("2099/12/31"));
        QCOMPARE(e->real(u"intValorUni"), 1250.5);
        const auto mv = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardMoviInst"));
        QVERIFY(mv);
        QCOMPARE(mv->entero(u"lngConsecutivo"), 1);
        QCOMPARE(mv->real(u"lngSaldoUni"), 40.0);
        QCOMPARE(mv->texto(u"strFechamov"), hoyTexto());
        QCOMPARE(mv->texto(u"strPersonaMovi"), QStringLiteral("ANA PRUEBA"));
        QCOMPARE(enteroK("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = ?", {prod}), 40);
        const QString resumen = biologico ? QStringLiteral("SELECT lngEntradas FROM tblResumen_MoviXBiol WHERE"
                                                           " logAutomatico = ? AND strCodBiol = ?")
                                          : QStringLiteral("SELECT lngEntradas FROM tblResumen_MoviXJer WHERE"
                                                           " logAutomatico = ? AND strCodJer = ?");
        QCOMPARE(enteroK(resumen, {true, prod}), 40);
        // Ready for the next movement of the lot: unit value locked, grid reloaded.
        QVERIFY(k.w.txtValUnit->isReadOnly());
        QCOMPARE(k.w.cmbLotes->currentText(), QStringLiteral("AB-1"));
        QCOMPARE(k.w.grdLotes->item(0, 1)->text(), QStringLiteral("AB-1"));
        QVERIFY(k.w.txtCant_Movi->text().isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // "R" 10 on 40 leaves 30 in header and movement, with the next consecutive after
    // the highest, the stock row as the sum of the headers and the summary updated.
    // Another workstation raised the lot to 50 after it was shown: the save works
    // from what is stored, not from the preview.
    void salidaSobreLote_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("otraEstacion");
        QTest::newRow("A") << kMotorEscritorio << false;
        QTest::newRow("A otra estación") << kMotorEscritorio << true;
        QTest::newRow("S") << kMotorServidor << false;
        QTest::newRow("S otra estación") << kMotorServidor << true;
    }
    void salidaSobreLote()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, otraEstacion);
        const int esperado = otraEstacion ? 40 : 30;
        QVERIFY(base());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 40) && movK(kIps, "B1", "L1", "O", 1, "01", 30, 100, "2024/01/05") &&
                movK(kIps, "B1", "L1", "O", 3, "01", 10, 100, "2024/01/06") && loteK(kIps, "B1", "L2", "O", 5));
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        // The list has every lot, the grid those with stock, largest first, and the totals.
        QCOMPARE(k.w.cmbLotes->count(), 2);
        QCOMPARE(k.w.grdLotes->rowCount(), 2);
        QCOMPARE(k.w.grdLotes->item(0, 1)->text(), QStringLiteral("L1"));
        QCOMPARE(k.w.grdLotes->item(0, 4)->text(), QStringLiteral("4,000.00"));
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("45"));
        QCOMPARE(k.w.txtSaldoVr_Insumo->text(), QStringLiteral("4,500.00"));
        k.lote(QStringLiteral("L1"));
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("40"));
        QVERIFY(k.w.txtValUnit->isReadOnly());
        QCOMPARE(k.w.txtDia_Venc->text(), QStringLiteral("31"));
        k.movimiento(QStringLiteral("SALIDA POR APLICACION MANUAL"), QStringLiteral("10"));
        k.w.txtDescripcion->setFocus();
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("30"));
        if (otraEstacion)
            QVERIFY(fijarK("UPDATE tblKardeencabeinst SET lngCantiActual = 50 WHERE strNroLote = 'L1'"));
        QTest::keyClicks(k.w.txtDescripcion, QStringLiteral("uso, l'lote"));
        QCOMPARE(k.w.txtDescripcion->text(), QStringLiteral("USO LLOTE"));
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        enter(&k.w);
        QCOMPARE(m.textos().value(m.textos().size() - 2), kExito);
        QCOMPARE(m.textos().last(),
                 QStringLiteral("Recuerde actualizar el Resumen mensual de dosis aplicadas, en la vacuna y grupo de "
                                "edad específicos, \nRegistrando la misma cantidad de este movimiento, para evitar "
                                "inconsistencias"));
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), esperado);
        const auto mv = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardMoviInst WHERE strCodTipomovi = '10'"));
        QVERIFY(mv);
        QCOMPARE(mv->entero(u"lngConsecutivo"), 4);
        QCOMPARE(mv->real(u"lngSaldoUni"), double(esperado));
        QCOMPARE(mv->texto(u"strObservaciones"), QStringLiteral("USO LLOTE"));
        QCOMPARE(enteroK("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'B1'"),
                 esperado + 5);
        QCOMPARE(enteroK("SELECT lngAplicadas FROM tblResumen_MoviXBiol WHERE logAutomatico = ?", {true}), 10);
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QString::number(esperado));
    }

    // Every refusal of the save leaves the four tables as they were.
    void rechazos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        const QList<QPair<const char*, const char*>> casos{
            {"sin lote", "debe suministrar el número del lote"},
            {"cantidad cero", "Debe suministrar una cantidad mayor que cero"},
            {"sin casa productora", "Debe seleccionar la casa productora"},
            {"vencido", "La fecha de vencimiento debe ser posterior o igual a la fecha actual"},
            {"vencimiento imposible", "La fecha de vencimiento esta incorrecta. Verifique"},
            {"movimiento futuro", "La fecha de movimiento debe ser anterior o igual a la fecha actual"},
            {"mes cerrado", "No es posible grabar movimiento de insumos en este mes, pues se encuentra cerrado"},
            {"mes anterior abierto",
             "No es posible registrar movimiento de insumos en este mes, porque el mes anterior aun se encuentra SIN "
             "CERRAR"},
            {"antes del primer movimiento",
             "Los movimientos que vaya a registrar de este lote deben ser posteriores a la fecha: "},
            {"salida mayor que el saldo", "La cantidad a disminuir es mayor que la cantidad disponible"},
            {"salida sobre lote nuevo", "La cantidad a disminuir es mayor que la cantidad disponible"},
            {"concepto sin resumen", "No hay cantidad disponible para disminuir en ENTRADAS"},
            {"concepto menor", "la cantidad disponible ENTRADAS es menor que la cantidad a disminuir"},
            {"tipo sin efecto", "Debe especificar el tipo de movimiento"},
        };
        for (char mo : {kMotorEscritorio, kMotorServidor})
            for (const auto& [c, t] : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(mo)).arg(QString::fromUtf8(c))))
                    << mo << QString::fromUtf8(c) << QString::fromUtf8(t);
    }
    void rechazos()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QVERIFY(base());
        const QDate hoy = QDate::currentDate();
        const QDate anterior = hoy.addMonths(-1);
        auto filaResumen = [](const QDate& mes, bool cerrado, int entradas) {
            return fijarK(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto,"
                                         " strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol,"
                                         " strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, lngDistribuidas,"
                                         " lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado)"
                                         " VALUES ('057', '01', '05', '01', '001', ?, ?, ?, 'B1', 'O', 0, ?, 0, 0, 0,"
                                         " ?, ?, ?)"),
                          {kIps, mes.year(), mes.month(), entradas, entradas, true, cerrado});
        };
        const bool existente = caso != QLatin1String("salida sobre lote nuevo");
        if (existente)
            QVERIFY(loteK(kIps, "B1", "L1", "O", 8) && movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, "2024/01/05"));
        if (caso == QLatin1String("mes cerrado"))
            QVERIFY(filaResumen(hoy, true, 3));
        if (caso == QLatin1String("mes anterior abierto"))
            QVERIFY(filaResumen(anterior, false, 3));
        if (caso == QLatin1String("antes del primer movimiento")) {
            QVERIFY(filaResumen(anterior, true, 3));
            QVERIFY(fijarK("UPDATE tblKardMoviInst SET strFechamov = ?", {hoyTexto(1)}));
        }
        if (caso == QLatin1String("concepto menor"))
            QVERIFY(filaResumen(hoy, false, 3));
        const QStringList antes = cuatroTablas();
        const QStringList antesKardex = tablasKardex();
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(caso == QLatin1String("sin lote") ? QString() : QStringLiteral("L1"));
        if (!existente)
            k.atributosNuevo();
        QString tipo = QStringLiteral("ENTRADA POR COMPRA");
        QString cantidad = QStringLiteral("5");
        if (caso == QLatin1String("cantidad cero"))
            cantidad = QStringLiteral("00");
        if (caso == QLatin1String("salida mayor que el saldo") || caso == QLatin1String("salida sobre lote nuevo")) {
            tipo = QStringLiteral("SALIDA POR APLICACION MANUAL");
            cantidad = QStringLiteral("9");
        }
        if (caso.startsWith(QLatin1String("concepto"))) {
            tipo = QStringLiteral("DEVOLUCION AL PROVEEDOR");
            cantidad = QStringLiteral("4");
        }
        if (caso == QLatin1String("tipo sin efecto"))
            tipo = QStringLiteral("AJUSTE SIN EFECTO");
        // The type is chosen from the list without leaving it, as with the keyboard.
        k.w.cmbTipoMovto->setCurrentIndex(k.w.cmbTipoMovto->findText(tipo));
        if (!existente)
            k.w.txtValUnit->setText(QStringLiteral("100"));
        k.w.txtCant_Movi->setText(cantidad);
        if (caso == QLatin1String("sin casa productora"))
            k.w.cmbLaboratorios->setCurrentIndex(-1);
        if (caso == QLatin1String("vencido"))
            k.w.txtAno_Venc->setText(QString::number(hoy.year() - 1));
        if (caso == QLatin1String("vencimiento imposible")) {
            k.w.txtDia_Venc->setText(QStringLiteral("31"));
            k.w.txtMes_Venc->setText(QStringLiteral("02"));
        }
        if (caso == QLatin1String("movimiento futuro")) {
            const QDate manana = hoy.addDays(1);
            k.w.txtDia_Recepcion->setText(manana.toString(QStringLiteral("dd")));
            k.w.txtMes_Recepcion->setText(manana.toString(QStringLiteral("MM")));
            k.w.txtAno_Recepcion->setText(manana.toString(QStringLiteral("yyyy")));
        }
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        k.w.txtCant_Movi->setFocus();
        atajo(&k.w, Qt::Key_G);
        QVERIFY2(m.textos().join(QLatin1Char('|')).contains(mensaje), qPrintable(m.textos().join(QLatin1Char('|'))));
        QVERIFY(!m.vio(kExito));
        if (caso == QLatin1String("antes del primer movimiento")) {
            // The month test opens the month's automatic rows of the lot's movements,
            // with nothing counted in them; the kardex stays as it was.
            QCOMPARE(tablasKardex(), antesKardex);
            QCOMPARE(enteroK("SELECT SUM(lngEntradas + lngAplicadas) FROM tblResumen_MoviXBiol WHERE intMesResBiol = ?",
                             {QDate::currentDate().month()}),
                     0);
        } else {
            QCOMPARE(cuatroTablas(), antes);
        }
    }

    // A failed write at each table leaves all four as they were, and is reported.
    void falloEnCadaEscritura_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        for (char mo : {kMotorEscritorio, kMotorServidor})
            for (const char* t : {"tblKardeencabeinst", "tblKardMoviInst", "tblInsumos_CantiMinXIPS",
                                  "tblResumen_MoviXBiol"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(mo)).arg(QLatin1String(t))))
                    << mo << QString::fromLatin1(t);
    }
    void falloEnCadaEscritura()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QVERIFY(base());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 8) && movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, "2024/01/05"));
        QVERIFY(rechazar(tabla));
        const QStringList antes = cuatroTablas();
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(QStringLiteral("L1"));
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("5"));
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        clic(k.w.cmdGrabar);
        QCOMPARE(cuatroTablas(), antes);
        QVERIFY(!m.vio(kExito));
        QVERIFY(m.ultimo());
        QVERIFY2(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ")), qPrintable(m.ultimo()->texto));
    }

    // A user bound to an institution is pinned to it; the save needs the update
    // right of the kardex option.
    void usuarioVinculado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("actualizar");
        QTest::newRow("A con derecho") << kMotorEscritorio << true;
        QTest::newRow("A sin derecho") << kMotorEscritorio << false;
        QTest::newRow("S con derecho") << kMotorServidor << true;
    }
    void usuarioVinculado()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, actualizar);
        QVERIFY(base());
        QVERIFY(conDerechoKardex(actualizar));
        gCodIPSUsuario = kIps;
        MensajesGuionados m;
        Kardex k;
        QCOMPARE(k.w.cmbPrestadora->currentText(), QStringLiteral("HOSPITAL UNO"));
        QCOMPARE(k.w.cmbMpio_P->currentText(), QStringLiteral("MEDELLIN"));
        for (QComboBox* l : {k.w.cmbPais_P, k.w.cmbDepto_P, k.w.cmbMpio_P, k.w.cmbPrestadora})
            QVERIFY(!l->isEnabled());
        QCOMPARE(gCodIPSKardex, kIps);
        QCOMPARE(k.w.cmdGrabar->isEnabled(), actualizar);
        QCOMPARE(k.w.windowTitle(), gInstitucion + QStringLiteral(" - Kardex"));
        if (!actualizar)
            return;
        k.institucion();
        k.lote(QStringLiteral("N1"));
        k.atributosNuevo();
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("7"), QStringLiteral("10"));
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        clic(k.w.cmdGrabar);
        QCOMPARE(m.textos().last(), kExito);
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kIps}), 7);
    }

    // Declining the first question writes nothing; the second leaves the fields.
    void confirmaciones_data() { VK_DATOS_MOTORES(); }
    void confirmaciones()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 8) && movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, "2024/01/05"));
        const QStringList antes = cuatroTablas();
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(QStringLiteral("L1"));
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("5"));
        m.responder(Respuesta::Si);
        m.responder(Respuesta::No);
        clic(k.w.cmdGrabar);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("CUIDADO"));
        QCOMPARE(k.w.txtCant_Movi->text(), QStringLiteral("5"));
        m.responder(Respuesta::No);
        clic(k.w.cmdGrabar);
        QCOMPARE(m.ultimo()->texto, kPregunta1);
        QVERIFY(k.w.txtCant_Movi->text().isEmpty());
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("8"));
        QCOMPARE(cuatroTablas(), antes);
    }

    // Two workstations saving on one lot at once: distinct numbers, and the header
    // equal to the last balance.
    void dosEstaciones()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(base());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 8) && movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, "2024/01/05"));
        QSemaphore listo;
        bool bien = false;
        std::thread otra([&] {
            Conexion c;
            if (!bd.abrirOtra(c)) {
                listo.release();
                return;
            }
            // The other workstation's save, in the same order: the header locked first.
            bien = c.iniciarTransaccion() &&
                   c.primeraFila(QStringLiteral("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"
                                                " FOR UPDATE"))
                       .has_value() &&
                   c.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = 11 WHERE strNroLote = 'L1'")) &&
                   c.ejecutar(QStringLiteral(
                       "INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, strFechamov,"
                       " strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, strPersonaMovi,"
                       " lngConsecutivo, strObservaciones, strSector, dtmFechaSistema) VALUES ('050010000001', 'B1',"
                       " 'L1', 'LAB1', '2024/01/06', '01', 3, 100, 11, 1100, 'OTRA', 2, '', 'O', '2024/01/06')"));
            listo.release();
            QThread::msleep(700);
            bien = bien && c.confirmarTransaccion();
            c.cerrar();
        });
        listo.acquire();
        MensajesGuionados m;
        {
            Kardex k;
            k.institucion();
            k.lote(QStringLiteral("L1"));
            k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("5"));
            m.responder(Respuesta::Si);
            m.responder(Respuesta::Si);
            clic(k.w.cmdGrabar);
        }
        otra.join();
        QVERIFY(bien);
        QCOMPARE(m.textos().last(), kExito);
        QCOMPARE(enteroK("SELECT COUNT(DISTINCT lngConsecutivo) FROM tblKardMoviInst"), 3);
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 16);
        QCOMPARE(enteroK("SELECT lngSaldoUni FROM tblKardMoviInst WHERE lngConsecutivo = 3"), 16);
    }

    // The movements button needs a lot, then an institution.
    void verMovimientosSinLote_data() { VK_DATOS_MOTORES(); }
    void verMovimientosSinLote()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        clic(k.w.cmdVerMovi);
        QCOMPARE(m.textos(), QStringList{"debe seleccionar el lote que desea visualizar"});
        QCOMPARE(gSectorLote, QStringLiteral("O"));
        k.w.cmbLotes->setEditText(QStringLiteral("L1"));
        atajo(&k.w, Qt::Key_V);
        QCOMPARE(m.textos().last(),
                 QStringLiteral("Debe seleccionar la prestadora, para visualizar los registros relacionados"));
    }

    // Picking a listed lot from the grid, with the mouse, Enter or the space bar:
    // every box shows that lot, the unit value (wider than the box's twelve typed
    // characters once grouped) is locked and saved whole, Enter does not save, and
    // the empty row of a supply without lots returns the window to a new lot.
    void clicEnGrilla_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("tecla");
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QString(QLatin1Char(mo));
            QTest::newRow(qPrintable(e + QStringLiteral(" ratón"))) << mo << 0;
            QTest::newRow(qPrintable(e + QStringLiteral(" Enter"))) << mo << int(Qt::Key_Return);
            QTest::newRow(qPrintable(e + QStringLiteral(" espacio"))) << mo << int(Qt::Key_Space);
        }
    }
    void clicEnGrilla()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, tecla);
        QVERIFY(base());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 40, 12345678.75) && loteK(kIps, "B1", "L2", "O", 1500, 2) &&
                loteK(kIps, "B1", "L3", "P", 7));
        QVERIFY(fijarK("UPDATE tblKardeencabeinst SET dtmFechaVenc = '2098/07/09', logBiolPrell = ?,"
                       " strCodPresen = '02' WHERE strNroLote = 'L1'",
                       {true}));
        QVERIFY(fijarK("UPDATE tblKardeencabeinst SET strCodPresen = NULL, strCodformaprod = NULL"
                       " WHERE strNroLote = 'L2'"));
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        QCOMPARE(k.w.grdLotes->rowCount(), 2);
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("1,540"));
        auto elegirFila = [&](int fila) {
            if (tecla == 0) {
                const QRect r = k.w.grdLotes->visualRect(k.w.grdLotes->model()->index(fila, 1));
                QTest::mouseClick(k.w.grdLotes->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                k.w.grdLotes->setFocus();
                k.w.grdLotes->setCurrentCell(fila, 1);
                QTest::keyClick(k.w.grdLotes, Qt::Key(tecla));
            }
        };
        // The largest lot first; it has neither presentation nor form.
        QCOMPARE(k.w.grdLotes->item(0, 1)->text(), QStringLiteral("L2"));
        QCOMPARE(k.w.grdLotes->item(0, 8)->text(), QString());
        elegirFila(1);
        QCOMPARE(k.w.cmbLotes->currentText(), QStringLiteral("L1"));
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("40"));
        QCOMPARE(k.w.txtValUnit->text(), QStringLiteral("12,345,678.75"));
        QVERIFY(k.w.txtValUnit->isReadOnly());
        QCOMPARE(k.w.txtValTot_Saldo_lote->text(), QStringLiteral("493,827,150.00"));
        QCOMPARE(k.w.txtDia_Venc->text(), QStringLiteral("09"));
        QCOMPARE(k.w.txtMes_Venc->text(), QStringLiteral("07"));
        QCOMPARE(k.w.txtAno_Venc->text(), QStringLiteral("2098"));
        QCOMPARE(k.w.cmbLaboratorios->currentText(), QStringLiteral("LABORATORIO UNO"));
        QCOMPARE(k.w.cmbTiposPresentacion->currentText(), QStringLiteral("MULTIDOSIS"));
        QCOMPARE(k.w.cmbFormasInsumo->currentText(), QStringLiteral("LIOFILIZADO"));
        QVERIFY(k.w.optOficial->isChecked());
        QVERIFY(k.w.optPrellenado_SI->isChecked());
        // The supply's total in the one format the window uses for it.
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("1,540"));
        QVERIFY(m.textos().isEmpty());
        // A lot without presentation or form leaves the lists showing what they showed.
        elegirFila(0);
        QCOMPARE(k.w.cmbLotes->currentText(), QStringLiteral("L2"));
        QCOMPARE(k.w.txtValUnit->text(), QStringLiteral("2.00"));
        QVERIFY(!k.w.optPrellenado_SI->isChecked() && k.w.optPrellenado_NO->isChecked());
        QCOMPARE(k.w.cmbTiposPresentacion->currentText(), QStringLiteral("MULTIDOSIS"));
        QVERIFY(m.textos().isEmpty());
        // An entry on the first lot keeps its whole unit value.
        elegirFila(1);
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("5"));
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        k.w.txtCant_Movi->setFocus();
        enter(&k.w);
        QVERIFY2(m.vio(kExito), qPrintable(m.textos().join(QLatin1Char('|'))));
        const auto mv = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardMoviInst"));
        QVERIFY(mv);
        QCOMPARE(mv->texto(u"strNroLote"), QStringLiteral("L1"));
        QCOMPARE(mv->real(u"lngValorUni"), 12345678.75);
        QCOMPARE(mv->real(u"lngSaldoUni"), 45.0);
        // A supply without lots: its one empty row gives a new lot.
        k.elegir(k.w.cmbInsumos, QStringLiteral("ANTIPOLIO"));
        QCOMPARE(k.w.grdLotes->rowCount(), 1);
        elegirFila(0);
        QVERIFY(!k.w.txtValUnit->isReadOnly());
        QVERIFY(k.w.txtValUnit->text().isEmpty());
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("0"));
        QCOMPARE(k.w.txtValTot_Saldo_lote->text(), QStringLiteral("0"));
        QVERIFY(k.w.txtDia_Venc->isEnabled() && k.w.cmbLaboratorios->isEnabled() && k.w.Frame1->isEnabled());
    }

    // The unit value typed for a new lot, as shown on leaving the box and as saved.
    void valorUnitario_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<double>("guardado");
        const QList<std::tuple<const char*, const char*, const char*, double>> casos{
            {"decimal", "1250.5", "1,250.50", 1250.5},
            {"menos de uno", ".5", "0.50", 0.5},
            {"segundo punto rechazado", "12.5.3", "12.53", 12.53},
            {"letras rechazadas", "7a0", "70.00", 70},
            {"más largo que la caja una vez agrupado", "12345678.75", "12,345,678.75", 12345678.75},
            {"doce cifras", "999999999999", "999,999,999,999.00", 999999999999.0},
        };
        for (char mo : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, t, v, g] : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(mo)).arg(QString::fromUtf8(n))))
                    << mo << QString::fromLatin1(t) << QString::fromLatin1(v) << g;
    }
    void valorUnitario()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tecleado);
        QFETCH(QString, mostrado);
        QFETCH(double, guardado);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(QStringLiteral("N1"));
        k.atributosNuevo();
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("2"), tecleado);
        QCOMPARE(k.w.txtValUnit->text(), mostrado);
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        k.w.txtCant_Movi->setFocus();
        atajo(&k.w, Qt::Key_G);
        QVERIFY2(m.vio(kExito), qPrintable(m.textos().join(QLatin1Char('|'))));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT intValorUni FROM tblKardeencabeinst")).toDouble(), guardado);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT lngValorUni FROM tblKardMoviInst")).toDouble(), guardado);
        // Locked with the lot's value for the next movement.
        QCOMPARE(k.w.txtValUnit->text(), mostrado);
    }

    // The date of a lot's first movement (its number 1, of that institution and
    // sector) bounds the movement date once the previous month is closed: checked
    // on leaving the month box and again by the save, whether the lot was picked
    // from the grid or typed in the list.
    void primerMovimiento_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("desdeGrilla");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("rechazado");
        const QList<QPair<const char*, bool>> casos{
            {"primero mañana", true},
            {"primero hoy", false},
            {"sin movimiento 1", false},
            {"movimiento 1 de otro sector", false},
            {"movimiento 1 de otra institución", false},
        };
        for (char mo : {kMotorEscritorio, kMotorServidor})
            for (bool grilla : {true, false})
                for (const auto& [c, r] : casos)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                                 .arg(QLatin1Char(mo))
                                                 .arg(grilla ? QStringLiteral("grilla") : QStringLiteral("lista"))
                                                 .arg(QString::fromUtf8(c))))
                        << mo << grilla << QString::fromUtf8(c) << r;
    }
    void primerMovimiento()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, desdeGrilla);
        QFETCH(QString, caso);
        QFETCH(bool, rechazado);
        QVERIFY(base());
        const QString manana = hoyTexto(1);
        QVERIFY(loteK(kIps, "B1", "L1", "O", 8) && loteK(kIps, "B1", "L1", "P", 8));
        QVERIFY(loteK(QStringLiteral("050010000002"), "B1", "L1", "O", 8));
        if (caso == QStringLiteral("primero mañana"))
            QVERIFY(movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, manana));
        else if (caso == QLatin1String("primero hoy"))
            QVERIFY(movK(kIps, "B1", "L1", "O", 1, "01", 8, 100, hoyTexto()) &&
                    movK(kIps, "B1", "L1", "O", 2, "01", 8, 100, manana));
        else if (caso == QLatin1String("sin movimiento 1"))
            QVERIFY(movK(kIps, "B1", "L1", "O", 3, "01", 8, 100, manana));
        else if (caso == QLatin1String("movimiento 1 de otro sector"))
            QVERIFY(movK(kIps, "B1", "L1", "P", 1, "01", 8, 100, manana) &&
                    movK(kIps, "B1", "L1", "O", 2, "01", 8, 100, manana));
        else
            QVERIFY(movK(QStringLiteral("050010000002"), "B1", "L1", "O", 1, "01", 8, 100, manana) &&
                    movK(kIps, "B1", "L1", "O", 2, "01", 8, 100, manana));
        // The previous month closed.
        const QDate anterior = QDate::currentDate().addMonths(-1);
        QVERIFY(fijarK(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto,"
                                      " strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol,"
                                      " strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, lngDistribuidas,"
                                      " lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado)"
                                      " VALUES ('057', '01', '05', '01', '001', ?, ?, ?, 'B1', 'O', 0, 3, 0, 0, 0,"
                                      " 3, ?, ?)"),
                       {kIps, anterior.year(), anterior.month(), true, true}));
        const QString mensajeMes =
            QStringLiteral("Los movimientos que vaya a registrar de este lote deben ser posteriores a la fecha: ") +
            manana;
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        if (desdeGrilla) {
            QCOMPARE(k.w.grdLotes->item(0, 1)->text(), QStringLiteral("L1"));
            const QRect r = k.w.grdLotes->visualRect(k.w.grdLotes->model()->index(0, 1));
            QTest::mouseClick(k.w.grdLotes->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            k.lote(QStringLiteral("L1"));
        }
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("8"));
        // Today's date, as the window opened with it, checked on leaving the month box.
        k.w.txtMes_Recepcion->setFocus();
        k.w.txtAno_Recepcion->setFocus();
        QCOMPARE(m.vio(mensajeMes), rechazado);
        k.movimiento(QStringLiteral("ENTRADA POR COMPRA"), QStringLiteral("2"));
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        k.w.txtCant_Movi->setFocus();
        atajo(&k.w, Qt::Key_G);
        QVERIFY2(m.vio(kExito) != rechazado, qPrintable(m.textos().join(QLatin1Char('|'))));
        if (rechazado)
            QVERIFY(m.textos().join(QLatin1Char('|')).contains(mensajeMes));
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ? AND strSector = 'O'",
                         {kIps}),
                 rechazado ? 8 : 10);
    }

    // A movement type or producer added from the kardex's own catalogue button is in
    // the lists when that window closes; what the user had chosen or typed stays.
    void listasAlVolverDelCatalogo_data() { VK_DATOS_MOTORES(); }
    void listasAlVolverDelCatalogo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(QStringLiteral("NUEVO1"));
        k.elegir(k.w.cmbLaboratorios, QStringLiteral("LABORATORIO UNO"));
        k.elegir(k.w.cmbTipoMovto, QStringLiteral("ENTRADA POR COMPRA"));
        escribir(k.w.txtCant_Movi, QStringLiteral("5"));
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            QWidget* catalogo = QApplication::activeModalWidget();
            abierta = catalogo && catalogo != &k.w;
            // What the catalogue window saves, meanwhile.
            fijarK(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion,"
                                  " strConcepto, strOperaConcepto, logMostrar) VALUES ('50', 'ENTRADA POR DONACION',"
                                  " 'S', 'E', 'S', ?)"),
                   {true});
            fijarK(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB2', 'LABORATORIO DOS')"));
            if (catalogo)
                catalogo->close();
        });
        clic(k.w.cmdVerTiposMovto);
        QVERIFY(abierta);
        QVERIFY(k.w.cmbTipoMovto->findText(QStringLiteral("ENTRADA POR DONACION")) >= 0);
        QVERIFY(k.w.cmbLaboratorios->findText(QStringLiteral("LABORATORIO DOS")) >= 0);
        QCOMPARE(k.w.cmbTipoMovto->currentText(), QStringLiteral("ENTRADA POR COMPRA"));
        QCOMPARE(k.w.cmbLaboratorios->currentText(), QStringLiteral("LABORATORIO UNO"));
        QCOMPARE(k.w.cmbLotes->currentText(), QStringLiteral("NUEVO1"));
        QCOMPARE(k.w.txtCant_Movi->text(), QStringLiteral("5"));
        // The new type is there to be chosen.
        k.elegir(k.w.cmbTipoMovto, QStringLiteral("ENTRADA POR DONACION"));
        QCOMPARE(k.w.cmbTipoMovto->currentData().toString(), QStringLiteral("50"));
    }

    // Leaving the lot list again without changing the lot keeps what the user filled for
    // the new lot; another lot number is looked up (and emptied) as before.
    void loteDejadoOtraVez_data() { VK_DATOS_MOTORES(); }
    void loteDejadoOtraVez()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.lote(QStringLiteral("N1"));
        k.atributosNuevo();
        escribir(k.w.txtValUnit, QStringLiteral("3000"));
        k.w.txtDescripcion->setFocus();
        // Back into the lot, by mouse and by keyboard, and out again.
        QTest::mouseClick(k.w.cmbLotes->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(k.w.cmbLotes->hasFocus());
        k.w.txtDescripcion->setFocus(Qt::MouseFocusReason);
        k.w.cmbLotes->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(k.w.cmbLotes, Qt::Key_Tab);
        QVERIFY(!k.w.cmbLotes->hasFocus());
        QCOMPARE(k.w.cmbLaboratorios->currentText(), QStringLiteral("LABORATORIO UNO"));
        QCOMPARE(k.w.cmbTiposPresentacion->currentText(), QStringLiteral("MULTIDOSIS"));
        QCOMPARE(k.w.cmbFormasInsumo->currentText(), QStringLiteral("LIOFILIZADO"));
        QCOMPARE(k.w.txtValUnit->text(), QStringLiteral("3,000.00"));
        QCOMPARE(k.w.txtAno_Venc->text(), QStringLiteral("2099"));
        // Another lot number is a new lot: its attributes are asked again.
        k.lote(QStringLiteral("N2"));
        QCOMPARE(k.w.cmbFormasInsumo->currentIndex(), -1);
        QVERIFY(k.w.txtValUnit->text().isEmpty());
        QVERIFY(k.w.txtAno_Venc->text().isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // A type chosen before the lot is refused; once the lot is typed, the type the list
    // still shows is the one applied (no "Debe especificar el tipo de movimiento"), and
    // every amount of value shows in one format.
    void tipoAntesDelLote_data() { VK_DATOS_MOTORES(); }
    void tipoAntesDelLote()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        k.w.cmbTipoMovto->setFocus();
        k.elegir(k.w.cmbTipoMovto, QStringLiteral("ENTRADA POR COMPRA"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el lote para el cual registrará el movimiento"});
        QVERIFY(k.w.cmbLotes->hasFocus());
        m.limpiar();
        k.lote(QStringLiteral("N1"));
        k.atributosNuevo();
        escribir(k.w.txtValUnit, QStringLiteral("3000"));
        escribir(k.w.txtCant_Movi, QStringLiteral("10"));
        QTest::keyClick(k.w.txtCant_Movi, Qt::Key_Tab);
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(k.w.cmbTipoMovto->currentText(), QStringLiteral("ENTRADA POR COMPRA"));
        for (QLineEdit* c : {k.w.txtValTot_Movi, k.w.txtValTot_Saldo_lote, k.w.txtSaldoVr_Insumo})
            QVERIFY2(c->text() == QLatin1String("30,000.00"), qPrintable(c->objectName() + ": " + c->text()));
        QCOMPARE(k.w.txtCant_Saldo_lote->text(), QStringLiteral("10"));
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("10"));
        // Declined at the question, the balances go back in the same format.
        m.responder(Respuesta::No);
        atajo(&k.w, Qt::Key_G);
        QCOMPARE(m.textos().last(), kPregunta1);
        for (QLineEdit* c : {k.w.txtValTot_Saldo_lote, k.w.txtSaldoVr_Insumo})
            QVERIFY2(c->text() == QLatin1String("0.00"), qPrintable(c->objectName() + ": " + c->text()));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The supply's current quantity and value belong to the supply shown: a switch
    // to syringes (by the mouse or from the keyboard) leaves no biological's figures.
    void tipoVaciaSaldoDelInsumo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("teclado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(m == kMotorEscritorio ? "A ratón" : "S ratón") << m << false;
            QTest::newRow(m == kMotorEscritorio ? "A teclado" : "S teclado") << m << true;
        }
    }
    void tipoVaciaSaldoDelInsumo()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, teclado);
        QVERIFY(base());
        QVERIFY(loteK(kIps, QStringLiteral("B1"), QStringLiteral("L1"), QStringLiteral("O"), 20, 1500));
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("20"));
        QCOMPARE(k.w.txtSaldoVr_Insumo->text(), QStringLiteral("30,000.00"));
        if (teclado) {
            k.w.optBiol->setFocus();
            QTest::keyClick(k.w.optBiol, Qt::Key_Right);
        } else {
            clic(k.w.optInsu);
        }
        QVERIFY(k.w.optInsu->isChecked());
        QCOMPARE(k.w.cmbInsumos->currentText(), QString());
        QCOMPARE(k.w.txtSaldoCant_Insumo->text(), QStringLiteral("0"));
        QCOMPARE(k.w.txtSaldoVr_Insumo->text(), QStringLiteral("0"));
        QVERIFY(m.vistos().isEmpty());
    }

    // Box rules as the boxes are left.
    void cajas_data() { VK_DATOS_MOTORES(); }
    void cajas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        MensajesGuionados m;
        Kardex k;
        k.institucion();
        escribir(k.w.txtDia_Venc, QStringLiteral("7"));
        k.w.txtMes_Venc->setFocus();
        QCOMPARE(k.w.txtDia_Venc->text(), QStringLiteral("07"));
        escribir(k.w.txtDia_Venc, QStringLiteral("0"));
        k.w.txtMes_Venc->setFocus();
        QCOMPARE(m.textos().last(), QStringLiteral("El dia debe estar entre 1 y 31"));
        QVERIFY(k.w.txtDia_Venc->text().isEmpty());
        // The year typed with the day empty and February fills the day.
        k.w.txtDia_Venc->clear();
        escribir(k.w.txtMes_Venc, QStringLiteral("02"));
        escribir(k.w.txtAno_Venc, QStringLiteral("2096"));
        k.w.txtDescripcion->setFocus();
        QCOMPARE(k.w.txtDia_Venc->text(), QStringLiteral("29"));
        // Quantity without a type.
        k.w.cmbLotes->setEditText(QStringLiteral("X"));
        escribir(k.w.txtCant_Movi, QStringLiteral("3"));
        k.w.txtDescripcion->setFocus();
        QCOMPARE(m.textos().last(), QStringLiteral("Primero debe especificar el tipo de movimiento"));
        QVERIFY(k.w.txtCant_Movi->text().isEmpty());
    }
};

QTEST_MAIN(TstFrmInsumos)
#include "tst_frmInsumos.moc"
