// The insurers window and the regimes per insurer, on both engines: add and rename
// by code, the delete refused by each kind of dependent row in order, the
// subsidised-regime rule for its seven insurers, the duplicate pair, the removal of
// the chosen row's regime, and the print.
#include "ConsultaReporte.h"
#include "CorteServidor.h"
#include "FixturaGeografia.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "frmEPS.h"
#include "reportes/VentanaReporte.h"

#include <chrono>
#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

bool elegirFila(QTableWidget* grid, const QString& texto, int col = 0)
{
    const int f = int(columna(grid, col).indexOf(texto));
    if (f < 0)
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
    return grid->currentRow() == f;
}

}  // namespace

class TstEPS : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        reiniciarTodo();
        gSuperUsuario = true;
        gCodPais = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
        gOpcionMenu = QStringLiteral("mnuEPS");
    }
    void cleanup()
    {
        frmEPS::establecerAbridorRegimenes([](QWidget* p, const QString& pais, const QString& c, const QString& n) {
            frmRegimenesXEps w(pais, c, n, p);
            w.exec();
        });
        gConexion.cerrar();
    }

    void grabar_data() { VK_DATOS_MOTORES(); }
    void grabar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fijar("DELETE FROM tblRegimenXEps"));
        QVERIFY(fijar("DELETE FROM tblEntidadesAdmin"));
        QVERIFY(fijar("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('058', 'VENEZUELA')"));
        MensajesGuionados m;
        Abierta<frmEPS> v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Entidades administradoras de salud"));
        QCOMPARE(v.lista("cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(v.caja("txtCodEPS")->maxLength(), 6);
        escribir(v.caja("txtCodEPS"), "eps001");
        QCOMPARE(v.caja("txtCodEPS")->text(), QStringLiteral("EPS001"));
        escribir(v.caja("txtNomEPS"), "salud total");
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(columna(v.grid("grdEPS"), 1), QStringList{"SALUD TOTAL"});
        // Typing the code of a stored insurer and a new name renames it.
        escribir(v.caja("txtCodEPS"), "EPS001");
        QTest::keyClick(v.caja("txtCodEPS"), Qt::Key_Tab);
        QCOMPARE(v.caja("txtNomEPS")->text(), QStringLiteral("SALUD TOTAL"));
        escribir(v.caja("txtNomEPS"), "SALUD TOTAL EPS");
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strNomAdmin = 'SALUD TOTAL EPS'"), 1);
        // The same code under another country is another insurer.
        QVERIFY(elegirConTeclado(v.lista("cmbPaises"), "VENEZUELA"));
        QCOMPARE(v.grid("grdEPS")->rowCount(), 0);
        escribir(v.caja("txtCodEPS"), "EPS001");
        QTest::keyClick(v.caja("txtCodEPS"), Qt::Key_Tab);
        QCOMPARE(v.caja("txtNomEPS")->text(), QString());
        escribir(v.caja("txtNomEPS"), "OTRA");
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 2);
        // Right after a save the boxes are empty: nothing to delete.
        m.limpiar();
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la Administradora que desea eliminar"});
        QVERIFY(elegirFila(v.grid("grdEPS"), "EPS001"));
        m.limpiar();
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid("grdEPS"), Qt::Key_Delete);
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar esta administradora ?", kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 1);
    }

    // Two workstations save the same new code at once: the other's save, not yet
    // committed, is not seen by this one's look-up, whose insert then waits for the
    // other's transaction and is refused once it commits. The user is told in
    // Spanish that another workstation has just saved the code, on both engines,
    // the other's row stays as it saved it, and what was typed stays in the boxes.
    void codigoGuardadoPorOtra_data() { VK_DATOS_MOTORES(); }
    void codigoGuardadoPorOtra()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fijar("DELETE FROM tblRegimenXEps"));
        QVERIFY(fijar("DELETE FROM tblEntidadesAdmin"));
        MensajesGuionados m;
        Abierta<frmEPS> v;
        escribir(v.caja("txtCodEPS"), "EPS010");
        QTest::keyClick(v.caja("txtCodEPS"), Qt::Key_Tab);
        escribir(v.caja("txtNomEPS"), "SALUD NUEVA");
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QVERIFY(otra.iniciarTransaccion());
        QVERIFY(otra.ejecutar(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) "
                                             "VALUES ('057', 'EPS010', 'LA OTRA')")));
        // The other workstation commits while this one's insert waits (its own thread:
        // the error state is each thread's).
        bool confirmada = false;
        std::thread otraEstacion([&otra, &confirmada] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            confirmada = otra.confirmarTransaccion();
        });
        atajo(v.w.get(), Qt::Key_G);
        otraEstacion.join();
        QVERIFY(confirmada);
        QCOMPARE(m.textos(), QStringList{QStringLiteral(
                                 "Ha ocurrido un Error en ModActuali_tblBasicas(ActualizarEPS)\n[ Ese código ya está "
                                 "guardado en la base de datos: otra estación de trabajo acaba de guardarlo ].")});
        QCOMPARE(v.caja("txtCodEPS")->text(), QStringLiteral("EPS010"));
        QCOMPARE(v.caja("txtNomEPS")->text(), QStringLiteral("SALUD NUEVA"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strNomAdmin = 'LA OTRA'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin"), 1);
    }

    // The delete is refused by the first kind of row that still names the insurer,
    // whatever its country.
    void eliminar_dependientes_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("mensaje");
        const QString regimen = "tblRegimenXEps", persona = "tblUsuarios", resumen = "tblResumenVacXVac";
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, mo);
            QTest::newRow("régimen y persona " + e)
                << mo << QStringList{regimen, persona}
                << "Esta administradora tiene regimenes asociados, primero debe eliminar los regímenes de esta";
            QTest::newRow("persona " + e) << mo << QStringList{persona}
                                          << "Esta administradora tiene usuarios asociados, primero debe cambiar la "
                                             "administradora de los usuarios asociados a esta";
            QTest::newRow("resumen " + e) << mo << QStringList{resumen}
                                          << "Esta administradora tiene resumenes mensuales de dosis aplicadas "
                                             "asociados, primero debe eliminar los resumenes mensuales asociados a esta";
        }
    }
    void eliminar_dependientes()
    {
        QFETCH(char, motor);
        QFETCH(QStringList, filas);
        QFETCH(QString, mensaje);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'UNA')"));
        // The rows carry another country code: the insurer's code alone keeps it.
        for (const QString& t : filas)
            QVERIFY(filaSuelta(t, "strCodAdmin", "EPS001"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = 'EPS001' AND strCodPais = '057'"), 0);
        MensajesGuionados m;
        Abierta<frmEPS> v;
        QVERIFY(elegirFila(v.grid("grdEPS"), "EPS001"));
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 1);
        m.limpiar();
    }

    // A delete whose commit fails is reported, and never announced as done.
    void eliminar_sinConfirmar()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'UNA')"));
        // A check deferred to the commit refuses it.
        QVERIFY(fijar("CREATE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rechazo'; END $$"
                      " LANGUAGE plpgsql"));
        QVERIFY(fijar("CREATE CONSTRAINT TRIGGER vk_rechazo AFTER DELETE ON tblEntidadesAdmin DEFERRABLE INITIALLY"
                      " DEFERRED FOR EACH ROW EXECUTE FUNCTION vk_rechazo()"));
        MensajesGuionados m;
        Abierta<frmEPS> v;
        QVERIFY(elegirFila(v.grid("grdEPS"), "EPS001"));
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos().size(), 2);
        QCOMPARE(m.textos().first(), QStringLiteral("Esta seguro de eliminar esta administradora ?"));
        QVERIFY2(m.textos().last().startsWith(QStringLiteral("Ha ocurrido un Error en frmEPS(cmdEliminar_Click)")),
                 qPrintable(m.textos().join(u'|')));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 1);
        QVERIFY(fijar("DROP TRIGGER vk_rechazo ON tblEntidadesAdmin"));
        QVERIFY(fijar("DROP FUNCTION vk_rechazo()"));
    }

    // "&Regímenes..." opens the regimes of the insurer in the boxes.
    void regimenes_desde_eps()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'UNA')"));
        MensajesGuionados m;
        Abierta<frmEPS> v;
        QStringList visto;
        frmEPS::establecerAbridorRegimenes(
            [&](QWidget*, const QString& p, const QString& c, const QString& n) { visto = {p, c, n}; });
        clic(v.boton("cmdRegimen"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la administradora "});
        QVERIFY(elegirFila(v.grid("grdEPS"), "EPS001"));
        atajo(v.w.get(), Qt::Key_R);
        QCOMPARE(visto, (QStringList{"057", "EPS001", "UNA"}));
    }

    // The subsidised regime ("2") is refused to the seven insurers only; a pair is
    // associated once; the grid's chosen row is the one removed.
    void regimenes_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("eps");
        QTest::addColumn<bool>("subsidiadoPermitido");
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, mo);
            for (const QString& c : frmRegimenesXEps::sinSubsidiado())
                QTest::newRow(qPrintable(c + " " + e)) << mo << c << false;
            QTest::newRow("EPS001 " + e) << mo << "EPS001" << true;
            QTest::newRow("eps003 en minúsculas " + e) << mo << "eps003" << true;
        }
    }
    void regimenes()
    {
        QFETCH(char, motor);
        QFETCH(QString, eps);
        QFETCH(bool, subsidiadoPermitido);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', ?, 'UNA')", {eps}));
        const QString nombre2 = gConexion.escalar("SELECT strNomTipoUsr FROM tblTiposUsuario WHERE strCodTipoUsr = '2'").toString();
        const QString nombre1 = gConexion.escalar("SELECT strNomTipoUsr FROM tblTiposUsuario WHERE strCodTipoUsr = '1'").toString();
        QVERIFY(!nombre1.isEmpty() && !nombre2.isEmpty());
        MensajesGuionados m;
        Abierta<frmRegimenesXEps> v(QStringLiteral("057"), eps, QStringLiteral("UNA"));
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Administradora : UNA"));
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el regimen"});
        QVERIFY(elegirConTeclado(v.lista("cmbRegimenes"), nombre2));
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        const QString asociado = "Regimen asociado exitosamente a la administradora";
        if (subsidiadoPermitido) {
            QCOMPARE(m.textos(), QStringList{asociado});
            QCOMPARE(v.lista("cmbRegimenes")->currentIndex(), -1);
        } else {
            QCOMPARE(m.textos(), QStringList{"Esta administradora no debe asociarse al regímen Subsidiado, porque ya "
                                             "existe la administradora relacionada "});
        }
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = ? AND strCodTipoUsr = '2'", {eps}),
                 subsidiadoPermitido ? 1 : 0);
        // Another regime is associated once.
        QVERIFY(elegirConTeclado(v.lista("cmbRegimenes"), nombre1));
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QVERIFY(elegirConTeclado(v.lista("cmbRegimenes"), nombre1));
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), (QStringList{asociado, "Este regimen ya está asociado a la administradora seleccionada"}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = ?", {eps}), subsidiadoPermitido ? 2 : 1);
        // Eliminar removes the regime of the chosen row, not the one in the list.
        if (subsidiadoPermitido)
            QVERIFY(elegirConTeclado(v.lista("cmbRegimenes"), nombre2));
        QVERIFY(elegirFila(v.grid("grdRegimenes"), nombre1));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"Está seguro de eliminar este regimen ?",
                                          "Régimen eliminado exitosamente de la Administradora actual"}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = ? AND strCodTipoUsr = '1'", {eps}), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = ?", {eps}), subsidiadoPermitido ? 1 : 0);
        m.limpiar();
        clic(v.boton("cmdImprimir"));
        QCOMPARE(m.textos(), QStringList{"Proceso en desarrollo"});
    }

    // Grabar with the server gone: the save's first statement (the look-up of a
    // stored insurer) meets the loss, and the box says that what was being saved was
    // not saved. With the server back, the next Grabar saves it.
    void grabarSinServidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(fijar("DELETE FROM tblRegimenXEps"));
        QVERIFY(fijar("DELETE FROM tblEntidadesAdmin"));
        VigilarAccionesUsuario();
        MensajesGuionados m;
        Abierta<frmEPS> v;
        escribir(v.caja("txtCodEPS"), "EPS009");
        escribir(v.caja("txtNomEPS"), "SALUD NUEVA");
        CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        const qint64 pid = gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        QVERIFY(corte.admitir(false));
        QVERIFY(corte.cortar(pid));
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{QStringLiteral(
                                 "Se perdió la conexión con el servidor de base de datos. Lo que se estaba guardando no "
                                 "se guardó.\n\nEspere a que el servidor vuelva a estar disponible y repita la "
                                 "operación: VAKELOR se conectará de nuevo. Si no lo logra, cierre VAKELOR y vuelva a "
                                 "iniciarlo.")});
        QVERIFY(corte.admitir(true));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS009'"), 1);
    }

    // Alt+G saves, and says so; the user closes that box, and the grid's reload then
    // meets the loss, under its own routine. The row is in the database: the box
    // says that whether it was saved cannot be known, not to repeat the save.
    void grabarYRecargarSinServidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(fijar("DELETE FROM tblRegimenXEps"));
        QVERIFY(fijar("DELETE FROM tblEntidadesAdmin"));
        VigilarAccionesUsuario();
        MensajesGuionados m;
        Abierta<frmEPS> v;
        escribir(v.caja("txtCodEPS"), "EPS009");
        escribir(v.caja("txtNomEPS"), "SALUD NUEVA");
        CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        const qint64 pid = gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        bool cortado = false;
        m.alMostrar = [&](const QString& texto) {
            if (texto != kExito)
                return;
            // The user closes the box with Enter; meanwhile the server went away.
            QMessageBox caja(QMessageBox::Information, QStringLiteral("VAKELOR"), texto, QMessageBox::Ok);
            caja.show();
            if (QTest::qWaitForWindowExposed(&caja))
                QTest::keyClick(&caja, Qt::Key_Return);
            cortado = corte.admitir(false) && corte.cortar(pid);
        };
        atajo(v.w.get(), Qt::Key_G);
        QVERIFY(cortado);
        QCOMPARE(m.textos(), (QStringList{kExito, QStringLiteral(
                                                      "Se perdió la conexión con el servidor de base de datos. No se "
                                                      "sabe si el servidor alcanzó a guardar lo que se estaba "
                                                      "guardando: revise antes de repetir la operación.\n\nCuando el "
                                                      "servidor vuelva a estar disponible, VAKELOR se conectará de "
                                                      "nuevo. Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.")}));
        m.alMostrar = nullptr;
        QVERIFY(corte.admitir(true));
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS009'"))
                     .toInt(),
                 1);
    }

    void imprimir()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'SALUD UNO')"));
        instalarFuenteReportes();
        MensajesGuionados m;
        Abierta<frmEPS> v;
        clic(v.boton("cmdImprimir"));
        QVERIFY(v.w->informe().archivo().endsWith("rpEPS.rpt"));
        QCOMPARE(v.w->informe().formulaSeleccion().replace("= '", "='"), QStringLiteral("{tblEntidadesAdmin.strCodPais} ='057'"));
        QVERIFY(v.w->informe().texto().contains("SALUD UNO"));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        QVERIFY(m.vistos().isEmpty());
    }
};

QTEST_MAIN(TstEPS)
#include "tst_frmEPS.moc"
