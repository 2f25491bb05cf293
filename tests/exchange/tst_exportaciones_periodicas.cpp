// The files of the periodic exports, byte for byte on both engines: service
// records with their control rows, the summaries with and without municipality,
// institutions, supplies and cold chain; the same bytes when run again; and a
// failing file leaving nothing under its name.
#include "BaseDatosPrueba.h"
#include "Esquema.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "ExportacionesPeriodicas.h"
#include "FixturaExportacionesPeriodicas.h"
#include "Globales.h"
#include "MensajesGuionados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::periodicas;
namespace EP = vk::ExportacionesPeriodicas;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

QByteArray dorado(const QString& nombre)
{
    return leer(QFINDTESTDATA(QStringLiteral("periodicas/") + nombre));
}

EP::Seleccion julio(bool conMpio, bool conIps)
{
    EP::Seleccion s;
    s.pais = QStringLiteral("057");
    s.depto = QStringLiteral("05");
    if (conMpio) {
        s.mpio = QStringLiteral("001");
        s.hayMpio = true;
    }
    if (conIps) {
        s.ips = kIps1;
        s.hayIps = true;
    }
    s.ano = QStringLiteral("2013");
    s.mes = QStringLiteral("07");
    s.hoy = QDate(2013, 8, 10);
    return s;
}

// Makes every `operacion` ("INSERT", "DELETE") on the table fail.
bool fallarEn(const QString& tabla, const QString& operacion)
{
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE OR REPLACE FUNCTION vk_fallo() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'fallo provocado'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER vk_fallo BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION vk_fallo()")
                         .arg(operacion, tabla));
    return fijar(QStringLiteral("CREATE TRIGGER vk_fallo BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'fallo provocado'); "
                                "END")
                     .arg(operacion, tabla));
}

// Lets every statement of a transaction that inserts into the table go through
// and makes its commit fail: each insert leaves a row that breaks a deferred
// foreign key, which both engines check only at the commit.
bool fallarAlConfirmar(const QString& tabla)
{
    if (!fijar(QStringLiteral("CREATE TABLE vk_padre (id INTEGER PRIMARY KEY)")) ||
        !fijar(QStringLiteral("CREATE TABLE vk_huerfano (id INTEGER REFERENCES vk_padre (id) DEFERRABLE INITIALLY "
                              "DEFERRED)")))
        return false;
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE OR REPLACE FUNCTION vk_huerfano() RETURNS trigger AS $$ BEGIN "
                                    "INSERT INTO vk_huerfano VALUES (1); RETURN NULL; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER vk_huerfano AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                    "vk_huerfano()")
                         .arg(tabla));
    return fijar(QStringLiteral("CREATE TRIGGER vk_huerfano AFTER INSERT ON %1 BEGIN INSERT INTO vk_huerfano VALUES "
                                "(1); END")
                     .arg(tabla));
}

int filasControl()
{
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Control")).toInt();
}

}  // namespace

class TstExportacionesPeriodicas : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    std::unique_ptr<QTemporaryDir> carpeta;

    QString ruta(const QString& nombre) const { return carpeta->filePath(nombre); }

    bool abrirConDatos(char motor)
    {
        if (!bd.abrir(motor))
            return false;
        return todo();
    }

private slots:
    void init()
    {
        carpeta = std::make_unique<QTemporaryDir>();
        gUsuario = QStringLiteral("ANA");
        gNombreUsuario = QStringLiteral("ANA PEREZ");
        gSuperUsuario = false;
        Err().limpiar();
    }

    // The four service-record files of one institution and month; the control
    // counts are the lines of AP, US and AF, and a second run gives the same bytes.
    void rips_data() { VK_DATOS_MOTORES(); }
    void rips()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(abrirConDatos(motor), qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(true, true);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (int n = 1; n <= 3; ++n) {
                QVERIFY(mostrando(EP::Exportar_Rips, n, s, ruta(EP::nombreRips(n, s))));
                QVERIFY(EP::Generar_Rip_Control(n, s, ModBaseDatos::gRegistrosExportados));
            }
            QVERIFY(mostrando(EP::Exportar_Rips, 4, s, ruta(EP::nombreRips(4, s))));
            for (const char* n : {"AP201307.txt", "US201307.txt", "AF201307.txt", "CT201307.txt"})
                QCOMPARE(leer(ruta(QString::fromLatin1(n))), dorado(QString::fromLatin1(n)));
            QVERIFY(EP::BorrarControlCorrida(s));
            QCOMPARE(filasControl(), 0);
        }
        // The action log records the AP file of each run.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE "
                                                  "strDescripcion = 'REALIZO EXPORTACION DE RIPS'"))
                     .toInt(),
                 2);
    }

    // The month of an institution is found through the expression indexes; a
    // database made before them gets them when its schema is brought up to date.
    void indiceMes_data() { VK_DATOS_MOTORES(); }
    void indiceMes()
    {
        VK_ABRIR_MOTOR(bd);
        if (motor == kMotorEscritorio) {
            const EP::Consulta c = EP::consultaRips(1, julio(true, true));
            bool ok = true;
            const Filas plan = gConexion.consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.valores, &ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QStringList pasos;
            for (const Fila& f : plan)
                pasos << f.texto(u"detail");
            QVERIFY2(pasos.join(QLatin1Char('|')).contains(QStringLiteral("ix_tblRips_Procedim_mes")),
                     qPrintable(pasos.join(QLatin1Char('|'))));
        }
        QVERIFY(fijar(QStringLiteral("DROP INDEX ix_tblRips_Procedim_mes")));
        QVERIFY(fijar(QStringLiteral("DROP INDEX ix_tblRips_Facturas_mes")));
        QStringList cambios;
        QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
        QCOMPARE(cambios, (QStringList{QStringLiteral("tblRips_Procedim.ix_tblRips_Procedim_mes"),
                                       QStringLiteral("tblRips_Facturas.ix_tblRips_Facturas_mes")}));
        QVERIFY(actualizarEsquema(gConexion, &cambios));
        QVERIFY(cambios.isEmpty());
    }

    // The control rows of another institution, day or month are none of this run's.
    void controlDeOtros_data() { VK_DATOS_MOTORES(); }
    void controlDeOtros()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        const EP::Seleccion s = julio(true, true);
        QVERIFY(fijar("INSERT INTO tblRips_Control VALUES (?, '10/08/2013', 'AP201307', 9), "
                      "(?, '09/08/2013', 'AP201307', 9), (?, '10/08/2013', 'AP201306', 9)",
                      {kIps2, kIps1, kIps1}));
        QVERIFY(EP::Generar_Rip_Control(1, s, 4));
        QVERIFY(EP::Generar_Rip_Control(1, s, 5));  // the same file again: updated, not added
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT lngTotalRegistros FROM tblRips_Control WHERE "
                                                  "strCodPrestador = ? AND strFechaRemision = '10/08/2013' "
                                                  "AND strCodigoArchivo = 'AP201307'"),
                                   {kIps1})
                     .toInt(),
                 5);
        QCOMPARE(filasControl(), 4);
        QVERIFY(EP::BorrarControlCorrida(s));
        QCOMPARE(filasControl(), 3);
    }

    // The end of a run in one transaction, after its files: the control rows of the
    // files written, CT read from them, the run's rows removed. CT is the golden
    // file, replacing an earlier one; a row of the run's key left by an earlier run
    // takes this run's count and goes; another institution's row stays. A failure
    // at a control row, at CT, at the removal or at the commit is shown once, after
    // the rollback: the control table as it was and the earlier CT whole (nothing
    // where CT cannot be written).
    void terminarRips_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("falla");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* f : {"", "INSERT", "archivo", "DELETE", "COMMIT"})
                QTest::addRow("%c %s", m, *f ? f : "bien") << m << QString::fromLatin1(f);
    }
    void terminarRips()
    {
        QFETCH(char, motor);
        QFETCH(QString, falla);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(abrirConDatos(motor), qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(true, true);
        QList<EP::ConteoRips> escritos;
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(mostrando(EP::Exportar_Rips, n, s, ruta(EP::nombreRips(n, s))));
            escritos.append({n, ModBaseDatos::gRegistrosExportados});
        }
        QVERIFY(fijar("INSERT INTO tblRips_Control VALUES (?, '10/08/2013', 'AP201307', 9), "
                      "(?, '10/08/2013', 'US201307', 7)",
                      {kIps2, kIps1}));
        const QStringList antes = instantanea(QStringLiteral("tblRips_Control"));
        QString control = ruta(EP::nombreRips(4, s));
        QFile previo(control);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("anterior\r\n");
        previo.close();
        if (falla == QLatin1String("archivo"))
            control = ruta(QStringLiteral("sin_carpeta/") + EP::nombreRips(4, s));
        else if (falla == QLatin1String("COMMIT"))
            QVERIFY(fallarAlConfirmar(QStringLiteral("tblRips_Control")));
        else if (!falla.isEmpty())
            QVERIFY(fallarEn(QStringLiteral("tblRips_Control"), falla));
        mensajes.limpiar();
        const bool hecho = mostrando(EP::Terminar_Rips, s, escritos, control);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(mensajes.textos().size(), 1);
        if (falla.isEmpty()) {
            QVERIFY(hecho);
            QCOMPARE(leer(control), dorado(EP::nombreRips(4, s)));
            QStringList otros;
            for (const QString& fila : antes)
                if (!fila.startsWith(kIps1 + QLatin1Char('|')))
                    otros << fila;
            QCOMPARE(otros.size(), 1);
            QCOMPARE(instantanea(QStringLiteral("tblRips_Control")), otros);
            QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);
            return;
        }
        QVERIFY(!hecho);
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(instantanea(QStringLiteral("tblRips_Control")), antes);
        QCOMPARE(leer(ruta(EP::nombreRips(4, s))), QByteArray("anterior\r\n"));
        QVERIFY(!QFile::exists(ruta(QStringLiteral("sin_carpeta"))));
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // The regime filter of AP is the person's regime in the registry; the insurer
    // filter of AF applies alone.
    void filtrosRips_data() { VK_DATOS_MOTORES(); }
    void filtrosRips()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        QVERIFY(fijar("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strCodTipoUsr, strCodAdmin) VALUES "
                      "('RC', '1001', '1', 'EPS001'), ('TI', '2001', '2', 'EPS002')"));
        MensajesGuionados mensajes;
        EP::Seleccion s = julio(true, true);
        s.hayRegimen = true;
        s.regimen = QStringLiteral("2");
        QVERIFY(mostrando(EP::Exportar_Rips, 1, s, ruta(QStringLiteral("AP.txt"))));
        QCOMPARE(leer(ruta(QStringLiteral("AP.txt"))), dorado(QStringLiteral("AP201307.txt")).split('\n').at(2) + '\n');
        QVERIFY(mostrando(EP::Exportar_Rips, 2, s, ruta(QStringLiteral("US.txt"))));
        QCOMPARE(leer(ruta(QStringLiteral("US.txt"))), dorado(QStringLiteral("US201307.txt")).split('\n').at(1) + '\n');
        s.hayRegimen = false;
        s.hayAdmin = true;
        s.admin = QStringLiteral("EPS002");
        QVERIFY(mostrando(EP::Exportar_Rips, 3, s, ruta(QStringLiteral("AF.txt"))));
        QCOMPARE(leer(ruta(QStringLiteral("AF.txt"))), QByteArray());
    }

    // The summaries with a municipality (institutions apart) and without one (the
    // institutions of the place added, "000000000000"); automatic and typed rows summed.
    void resumenes_data()
    {
        VK_DATOS_MOTORES();
    }
    void resumenes()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados mensajes;
        struct Caso {
            const char* tabla;
            bool conMpio;
            const char* dorado;
        };
        const Caso casos[] = {
            {"tblResumenVacxVac", true, "VAC_municipio.txt"},   {"tblResumenVacxVac", false, "VAC_departamento.txt"},
            {"tblResumen_MovixBiol", true, "SAL_municipio.txt"}, {"tblResumen_MovixJer", true, "JER_municipio.txt"},
            {"tblResumen_EsqTer", true, "ETM_municipio.txt"},    {"tblPrestador", true, "IPS_05001.txt"},
        };
        for (const Caso& c : casos) {
            const EP::Seleccion s = julio(c.conMpio, false);
            const QString archivo = ruta(QString::fromLatin1(c.dorado));
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                QCOMPARE(mostrando(EP::Exportar_Resumen, QString::fromUtf8(c.tabla), s, archivo), EP::Resultado::Escrito);
                QCOMPARE(leer(archivo), dorado(QString::fromLatin1(c.dorado)));
            }
        }
        QVERIFY(mensajes.vistos().size() == 12);
        // The institution file without municipality: every institution of the department, active or not.
        const EP::Seleccion depto = julio(false, false);
        QCOMPARE(mostrando(EP::Exportar_Resumen, QStringLiteral("tblPrestador"), depto, ruta(QStringLiteral("ips.txt"))),
                 EP::Resultado::Escrito);
        QCOMPARE(leer(ruta(QStringLiteral("ips.txt"))), dorado(QStringLiteral("IPS_05001.txt")));
    }

    // No row: the summary's message, no file; the institution and supplies files say nothing.
    void vacios_data() { VK_DATOS_MOTORES(); }
    void vacios()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares());
        MensajesGuionados mensajes;
        EP::Seleccion s = julio(true, true);
        const QString archivo = ruta(QStringLiteral("vacio.txt"));
        // The job itself shows nothing: it hands the message back to its window.
        AvisosModulo avisos;
        QCOMPARE(EP::Exportar_Resumen(QStringLiteral("tblResumen_MovixBiol"), s, archivo, avisos), EP::Resultado::Vacio);
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(avisos.lista().size(), 1);
        QCOMPARE(avisos.lista().first().icono, Icono::Informacion);
        QCOMPARE(mostrando(EP::Exportar_Resumen, QStringLiteral("tblResumen_MovixBiol"), s, archivo), EP::Resultado::Vacio);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral(
                                        "No se generó archivo plano de Movimiento de biológicos, porque no existen "
                                        "registros con los criterios seleccionados")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);
        QCOMPARE(mostrando(EP::Exportar_Resumen, QStringLiteral("tblKardeencabeinst"), s, archivo), EP::Resultado::Vacio);
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblEquiFrio"), s, archivo), EP::Resultado::Vacio);
        QCOMPARE(mensajes.textos().size(), 2);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("No existen EQUIPOS en esta prestadora, para exportar"));
        QVERIFY(!QFile::exists(archivo));
    }

    // Both supplies files of one institution; the movement file leaves out the row identity.
    void insumos_data() { VK_DATOS_MOTORES(); }
    void insumos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(true, true);
        for (const char* n : {"Insumos_Encab.txt", "Insumos_Mvto.txt"}) {
            const QString tabla = QString::fromLatin1(n) == QLatin1String("Insumos_Encab.txt")
                                      ? QStringLiteral("tblKardeencabeinst")
                                      : QStringLiteral("tblKardMoviInst");
            QCOMPARE(mostrando(EP::Exportar_Resumen, tabla, s, ruta(QString::fromLatin1(n))), EP::Resultado::Escrito);
            QCOMPARE(leer(ruta(QString::fromLatin1(n))), dorado(QString::fromLatin1(n)));
        }
    }

    // Equipment and the readings of 25/11/2013 to 05/02/2014, both days included,
    // a day stored as "5" counted as the 5th; without a period every reading.
    void redFrio_data() { VK_DATOS_MOTORES(); }
    void redFrio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados mensajes;
        EP::Seleccion s = julio(true, true);
        s.desde = QDate(2013, 11, 25);
        s.hasta = QDate(2014, 2, 5);
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblEquiFrio"), s, ruta(QStringLiteral("Equipos_RF.txt"))),
                 EP::Resultado::Escrito);
        QCOMPARE(leer(ruta(QStringLiteral("Equipos_RF.txt"))), dorado(QStringLiteral("Equipos_RF.txt")));
        const QString temps = ruta(QStringLiteral("Temperaturas_RF.txt"));
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblmeditempint"), s, temps), EP::Resultado::Escrito);
        QCOMPARE(leer(temps), dorado(QStringLiteral("Temperaturas_RF.txt")));
        s.desde = s.hasta = QDate();
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblmeditempint"), s, temps), EP::Resultado::Escrito);
        QCOMPARE(leer(temps).count('\n'), 6);
        // A period of one day holds both shifts; a reversed one nothing.
        s.desde = s.hasta = QDate(2013, 11, 25);
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblmeditempint"), s, temps), EP::Resultado::Escrito);
        QCOMPARE(leer(temps).count('\n'), 2);
        s.desde = QDate(2014, 1, 1);
        s.hasta = QDate(2013, 1, 1);
        mensajes.limpiar();
        QCOMPARE(mostrando(EP::Exportar_RedFrio, QStringLiteral("tblmeditempint"), s, temps), EP::Resultado::Vacio);
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("No existen TEMPERATURAS en esta prestadora, para exportar")});
    }

    // The ministry summary of BCG, July 2013, sector "O", residents of Antioquia: a
    // line of regime 2 only, doses of group 6 and regime 6 counted nowhere, doses
    // given in another department counted, no empty count; the user's rows gone after.
    void ministerio_data() { VK_DATOS_MOTORES(); }
    void ministerio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        const QString fila = QStringLiteral(
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, "
            "strCodDepto_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
            "lngTotAplicadas, logAutomatico, strCodEtnia, strCodGrupoPob, strSector) VALUES ('057', '01', '05', "
            "'01', '001', ?, 'EPS001', ?, 2013, 7, '057', '05', ?, 'BCG001', 'D', 1, '0001', ?, ?, ?, ?, ?)");
        const QVariant n;
        QVERIFY(fijar(fila, {kIps2, "2", "002", 3, false, n, 6, "O"}));
        QVERIFY(fijar(fila, {kIps2, "6", "003", 7, false, 0, 6, "O"}));
        QVERIFY(fijar(fila, {kIps2, "1", "001", 2, false, 6, 5, "P"}));
        // Another user's rows are left alone.
        QVERIFY(fijar("INSERT INTO tblResumenMinisterio (strCodDepto, strCodMpio, intAño, intMes, strSector, strCodVac, "
                      "strCodGrupoEdad, strAplicacion, strGUI) VALUES ('05', '001', 2013, 7, 'O', 'BCG001', '0001', "
                      "'D1', 'LUIS')"));
        MensajesGuionados mensajes;
        EP::Seleccion s = julio(false, false);
        s.vacuna = QStringLiteral("BCG001");
        s.nomVacuna = QStringLiteral("BCG");
        s.sector = QStringLiteral("O");
        const QString archivo = ruta(EP::nombreMinisterio(s));
        QCOMPARE(EP::nombreMinisterio(s), QStringLiteral("Resumen_Ministerio_201307_BCG_KEV.txt"));
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QCOMPARE(mostrando(EP::Construir_Resumen_Ministerio, s), EP::Resultado::Escrito);
            QVERIFY(mostrando(EP::Generar_Plano, EP::consultaMinisterio(s), archivo, false));
            QCOMPARE(leer(archivo), dorado(QStringLiteral("Resumen_Ministerio.txt")));
            QVERIFY(EP::BorrarResumenMinisterio());
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumenMinisterio")).toInt(), 1);
        // A month without doses of the vaccine: its message, no rows.
        s.mes = QStringLiteral("08");
        mensajes.limpiar();
        QCOMPARE(mostrando(EP::Construir_Resumen_Ministerio, s), EP::Resultado::Vacio);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen registros en el resumen mensual de dosis "
                                                               "aplicadas, según los criterios especificados")});
        s.nomVacuna = QStringLiteral("A/B:C*D?\"E<F>G|H\\I");
        s.sector = QStringLiteral("P");
        QCOMPARE(EP::nombreMinisterio(s), QStringLiteral("Resumen_Ministerio_201308_A_B_C_D__E_F_G_H_I_NOKEV.txt"));
    }

    // The stock balance of Antioquia in July 2013: one row per municipality with
    // movement, each cell summed over the group's biologicals and both sectors, a
    // biological of several groups in each; run twice, the same bytes. A failing
    // write keeps the last run's rows and leaves no file.
    void saldos_data() { VK_DATOS_MOTORES(); }
    void saldos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo() && periodicas::saldos());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(false, false);
        QCOMPARE(EP::nombreSaldos(s), QStringLiteral("SAL201307_05.txt"));
        QCOMPARE(mostrando(EP::haySaldos, s), EP::Resultado::Escrito);
        const QString archivo = ruta(EP::nombreSaldos(s));
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QVERIFY(mostrando(EP::Exportar_Saldos, s, archivo));
            QCOMPARE(leer(archivo), dorado(QStringLiteral("SAL201307_05.txt")));
        }
        QCOMPARE(mensajes.textos().size(), 2);
        const QStringList antes = instantanea(QStringLiteral("_KEV1_SALDOS"));
        QCOMPARE(antes.size(), 2);
        // August: no movement.
        EP::Seleccion agosto = s;
        agosto.mes = QStringLiteral("08");
        QCOMPARE(mostrando(EP::haySaldos, agosto), EP::Resultado::Vacio);
        // A file that cannot be made: the table keeps the last run's rows.
        const QString malo = ruta(QStringLiteral("no/existe.txt"));
        QVERIFY(!mostrando(EP::Exportar_Saldos, s, malo));
        QVERIFY(!QFile::exists(malo));
        QCOMPARE(instantanea(QStringLiteral("_KEV1_SALDOS")), antes);
    }

    // A run that fails at the emptying or the filling of the stock table, or at its
    // commit, keeps an earlier file of the final name (one the user agreed to
    // replace) byte for byte, leaves no other file beside it, keeps the table as the
    // last run left it and shows its failure once, after the rollback.
    void saldosFallo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("falla");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* f : {"DELETE", "INSERT", "COMMIT"})
                QTest::addRow("%c %s", m, f) << m << QString::fromLatin1(f);
    }
    void saldosFallo()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, falla);
        QVERIFY(todo() && periodicas::saldos());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(false, false);
        const QString archivo = ruta(EP::nombreSaldos(s));
        QVERIFY(mostrando(EP::Exportar_Saldos, s, archivo));
        const QByteArray anterior = leer(archivo);
        QCOMPARE(anterior, dorado(QStringLiteral("SAL201307_05.txt")));
        const QStringList antes = instantanea(QStringLiteral("_KEV1_SALDOS"));
        // Later movement that the failed run would have written.
        QVERIFY(fijar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET lngEntradas = lngEntradas + 100")));
        if (falla == QLatin1String("COMMIT"))
            QVERIFY(fallarAlConfirmar(QStringLiteral("_KEV1_SALDOS")));
        else
            QVERIFY(fallarEn(QStringLiteral("_KEV1_SALDOS"), falla));
        mensajes.limpiar();
        QVERIFY(!mostrando(EP::Exportar_Saldos, s, archivo));
        QCOMPARE(leer(archivo), anterior);
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files | QDir::Hidden), QStringList{EP::nombreSaldos(s)});
        QCOMPARE(instantanea(QStringLiteral("_KEV1_SALDOS")), antes);
        QCOMPARE(mensajes.textos().size(), 1);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // Under a name with no earlier file, nothing at all.
        const QString nuevo = ruta(QStringLiteral("SAL_nuevo.txt"));
        QVERIFY(!mostrando(EP::Exportar_Saldos, s, nuevo));
        QVERIFY(!QFile::exists(nuevo));
    }

    // A file that cannot be written leaves nothing under its name, and an earlier
    // file of that name whole.
    void falloArchivo_data() { VK_DATOS_MOTORES(); }
    void falloArchivo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio(true, true);
        // A query that breaks halfway: the service records' table loses a column the AP file reads.
        const QString archivo = ruta(QStringLiteral("AP201307.txt"));
        QFile previo(archivo);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("anterior\r\n");
        previo.close();
        QVERIFY(fijar(QStringLiteral("DROP TABLE tblRips_Procedim")));
        QVERIFY(!mostrando(EP::Exportar_Rips, 1, s, archivo));
        QCOMPARE(leer(archivo), QByteArray("anterior\r\n"));
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files), QStringList{QStringLiteral("AP201307.txt")});
        QVERIFY(mensajes.textos().size() == 1);
        // A folder that does not exist: nothing is created.
        const QString sinCarpeta = ruta(QStringLiteral("no/existe/VAC.txt"));
        QCOMPARE(mostrando(EP::Exportar_Resumen, QStringLiteral("tblResumenVacxVac"), julio(true, false), sinCarpeta),
                 EP::Resultado::Fallo);
        QVERIFY(!QFile::exists(sinCarpeta));
    }
};

QTEST_MAIN(TstExportacionesPeriodicas)
#include "tst_exportaciones_periodicas.moc"
