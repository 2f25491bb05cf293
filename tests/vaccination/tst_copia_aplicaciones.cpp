// The copy of applications between paired vaccines, on both engines: which origin
// application fills which destination slot, what a copy keeps and what it does not,
// the messages and the log line, the age-group filter of the mass copy, and a failure
// in the middle of a run leaving nothing copied.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "CopiaAplicaciones.h"
#include "FixturaDosis.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModBaseDatos;

namespace {

const QString kDestino = QStringLiteral("VDST");
const QString kOrigen = QStringLiteral("VORG");
const QString kExitoCopia = QStringLiteral("Copia de aplicaciones realizada exitosamente");
const QString kFalloCopia = QStringLiteral("No fué posible realizar la Copia de aplicaciones");

// One recorded application: "D2@2020/03/01" of a vaccine for a person, applied here
// at the first institution with an invoice and a value.
bool aplicacion(const QString& tipoId, const QString& numDoc, const QString& vacuna, const QString& texto)
{
    const QString ap = texto.section(QLatin1Char('@'), 0, 0);
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodAdmin,"
                                " intValorEdad, strUnidadMediEdad, logEmbarazada, strNumFactura, strCodTipoUsr,"
                                " strFechaVacuna, strCodVacuna, strCodTipoApli, intValorApli, strCodBiol, strCodLote,"
                                " logAplic, dblValorProcedimiento, strCodEtnia, strCodGrupoPob)"
                                " VALUES (?, ?, ?, 'EPS001', 4, '2', ?, 'F-77', '2', ?, ?, ?, ?, 'BIO1', 'L1', ?,"
                                " 1500, 6, 5)"),
                 {kIps, numDoc, tipoId, false, texto.section(QLatin1Char('@'), 1), vacuna, ap.left(1),
                  ap.mid(1).toInt(), true});
}

bool aplicaciones(const QString& tipoId, const QString& numDoc, const QString& vacuna, const QString& lista)
{
    for (const QString& a : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!aplicacion(tipoId, numDoc, vacuna, a.trimmed()))
            return false;
    return true;
}

// The person's applications of a vaccine, "A1@2020/01/01" each, in slot order.
QStringList de(const QString& tipoId, const QString& numDoc, const QString& vacuna)
{
    QStringList l;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intValorApli, strFechaVacuna FROM tblHistoria_Vac"
                       " WHERE strCodTipoId = ? AND strNumDoc = ? AND strCodVacuna = ?"
                       " ORDER BY strCodTipoApli, intValorApli"),
        {tipoId, numDoc, vacuna});
    for (const Fila& f : filas)
        l << f.texto(u"strCodTipoApli") + QString::number(f.entero(u"intValorApli")) + QLatin1Char('@') +
                 f.texto(u"strFechaVacuna");
    return l;
}

// The institution, the two vaccines (destination with the counts given) paired, and
// the operator logged in.
bool base(int nA, int nD, int nR)
{
    gSuperUsuario = false;
    gNombreUsuario = QStringLiteral("OPERADORA");
    gUsuario = QStringLiteral("OPERA");
    return instituciones() && vacunaConCuentas(kDestino, "DESTINO", nD, nR, nA) &&
           vacunaConCuentas(kOrigen, "ORIGEN", 3, 1, 0) &&
           fijar(QStringLiteral("INSERT INTO tblVacXVac (strCodVacOrigen, strCodVacDestino) VALUES (?, ?)"),
                 {kOrigen, kDestino});
}

bool persona(const QString& tipo, const QString& numero, const QString& sexo = QStringLiteral("F"), int edad = 4,
             const QString& unidad = QStringLiteral("2"), bool embarazada = false)
{
    return personaRegistro(tipo, numero, "2024/01/10", sexo, "2", 5) &&
           fijar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = ?, strUnidadMediEdad = ?, logEmbarazada = ?"
                                " WHERE strCodTipoId = ? AND strNumDoc = ?"),
                 {edad, unidad, embarazada, tipo, numero});
}

int lineasLog()
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?"),
                  {QStringLiteral("COPIO APLICACIONES DE VORG EN VDST")});
}

// A failure at the insert of the destination's second application of any type.
bool fallaEnSegunda(char motor)
{
    if (motor == kMotorEscritorio)
        return fijar(QStringLiteral("CREATE TRIGGER trg_falla_copia BEFORE INSERT ON tblHistoria_Vac"
                                    " WHEN NEW.strCodVacuna = 'VDST' AND NEW.intValorApli = 2"
                                    " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    return fijar(QStringLiteral("CREATE FUNCTION falla_copia() RETURNS trigger AS $f$ BEGIN"
                                " IF NEW.strCodVacuna = 'VDST' AND NEW.intValorApli = 2 THEN"
                                " RAISE EXCEPTION 'falla de prueba'; END IF; RETURN NEW; END $f$ LANGUAGE plpgsql")) &&
           fijar(QStringLiteral("CREATE TRIGGER trg_falla_copia BEFORE INSERT ON tblHistoria_Vac"
                                " FOR EACH ROW EXECUTE FUNCTION falla_copia()"));
}

}  // namespace

class TstCopiaAplicaciones : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        gConexion.cerrar();
        gSuperUsuario = false;
    }

    // Which origin application fills which slot, for the person alone.
    void ranuras_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("cuentas");  // nA,nD,nR of the destination
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destinoAntes");
        QTest::addColumn<QStringList>("destinoDespues");
        struct Caso {
            const char* nombre;
            const char* cuentas;
            const char* origen;
            const char* antes;
            QStringList despues;
        };
        const QList<Caso> casos{
            // The place in the ordered list decides, not the origin's own type and number.
            {"en orden de ranuras", "1,3,1", "D1@2020/01/01, D2@2020/03/01, D3@2020/05/01, R1@2021/01/01", "",
             {"A1@2020/01/01", "D1@2020/03/01", "D2@2020/05/01", "D3@2021/01/01"}},
            // The destination has a dose on the first origin date: that one is passed over
            // and the next takes the slot.
            {"misma fecha", "1,3,1", "D1@2020/01/01, D2@2020/03/01, D3@2020/05/01, R1@2021/01/01", "D1@2020/01/01",
             {"A1@2020/03/01", "D1@2020/01/01", "D2@2020/05/01", "D3@2021/01/01"}},
            // D3 recorded while D2 is missing: the next slot (D3) is taken, nothing goes in.
            {"ranura ocupada", "0,3,0", "D1@2020/01/01, D2@2020/03/01, D3@2020/05/01", "D1@2019/01/01, D3@2019/06/01",
             {"D1@2019/01/01", "D3@2019/06/01"}},
            // More origin applications than free slots: the surplus stays out.
            {"sobrantes", "0,2,0", "D1@2020/01/01, D2@2020/03/01, D3@2020/05/01", "",
             {"D1@2020/01/01", "D2@2020/03/01"}},
            // Two origin applications on one day give one copy.
            {"dos el mismo día", "0,3,0", "D1@2020/01/01, D2@2020/01/01, D3@2020/02/01", "",
             {"D1@2020/01/01", "D2@2020/02/01"}},
            // Newborn slots already full: the copies go to the doses.
            {"adicionales llenos", "1,2,0", "D1@2020/01/01, D2@2020/03/01", "A1@2019/12/01",
             {"A1@2019/12/01", "D1@2020/01/01", "D2@2020/03/01"}},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QLatin1String(c.nombre)))
                    << m << QString::fromLatin1(c.cuentas) << QString::fromLatin1(c.origen)
                    << QString::fromLatin1(c.antes) << c.despues;
    }
    void ranuras()
    {
        QFETCH(char, motor);
        QFETCH(QString, cuentas);
        QFETCH(QString, origen);
        QFETCH(QString, destinoAntes);
        QFETCH(QStringList, destinoDespues);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        const QStringList n = cuentas.split(QLatin1Char(','));
        QVERIFY(base(n[0].toInt(), n[1].toInt(), n[2].toInt()));
        QVERIFY(persona("RC", "1001"));
        // Another person under the same number, and one under another number.
        QVERIFY(persona("TI", "1001"));
        QVERIFY(persona("RC", "2002"));
        QVERIFY(aplicaciones("RC", "1001", kOrigen, origen));
        QVERIFY(aplicaciones("RC", "1001", kDestino, destinoAntes));
        QVERIFY(aplicaciones("TI", "1001", kOrigen, "D1@2018/01/01"));
        QVERIFY(aplicaciones("RC", "2002", kOrigen, "D1@2018/02/01"));
        const QStringList origenAntes = de("RC", "1001", kOrigen);
        MensajesGuionados msj;
        int copiadas = -1;
        AvisosModulo avisos;
        QStringList progreso;
        const Avance avance = [&](qint64, qint64, const QString& texto) { progreso << texto; };
        QCOMPARE(CopiaAplicacionesPar(kDestino, kOrigen, "RC", "1001", QString(), avisos, avance, &copiadas),
                 ResultadoCopia::Copiada);
        QCOMPARE(de("RC", "1001", kDestino), destinoDespues);
        QCOMPARE(copiadas, int(destinoDespues.size()) - int(destinoAntes.split(',', Qt::SkipEmptyParts).size()));
        // The origin stays, and nobody else is touched.
        QCOMPARE(de("RC", "1001", kOrigen), origenAntes);
        QVERIFY(de("TI", "1001", kDestino).isEmpty());
        QVERIFY(de("RC", "2002", kDestino).isEmpty());
        // The run shows nothing: the window shows what it hands back, and its progress
        // in the caption.
        QVERIFY(msj.vistos().isEmpty());
        QCOMPARE(avisos.textos(),
                 QStringList({kExitoCopia, QStringLiteral("Se recomienda compactar la base de datos en este momento")}));
        QCOMPARE(avisos.lista().value(0).icono, Icono::Informacion);
        QCOMPARE(progreso, QStringList({"Copia de Aplicaciones... Usuarios: 1", "Copia de Aplicaciones"}));
        QCOMPARE(lineasLog(), 1);
    }

    // A copy keeps the origin's data but is stored as a record typed from others:
    // not applied here, no invoice, value 0, and nothing else of the road of a dose.
    void copiaNoAplicada_data() { VK_DATOS_MOTORES(); }
    void copiaNoAplicada()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base(0, 1, 0));
        QVERIFY(persona("RC", "1001"));
        QVERIFY(aplicaciones("RC", "1001", kOrigen, "D1@2020/01/01"));
        const QStringList kardex = instantanea("tblKardMoviInst");
        const QStringList resumen = instantanea("tblResumenVacXVac");
        const QStringList rips = instantanea("tblRips_Procedim");
        MensajesGuionados msj;
        AvisosModulo avisos;
        QCOMPARE(CopiaAplicacionesPar(kDestino, kOrigen, "RC", "1001", QString(), avisos), ResultadoCopia::Copiada);
        const std::optional<Fila> f = gConexion.primeraFila(
            QStringLiteral("SELECT * FROM tblHistoria_Vac WHERE strCodVacuna = ? AND strNumDoc = '1001'"), {kDestino});
        QVERIFY(f);
        QCOMPARE(f->logico(u"logAplic"), false);
        QCOMPARE(f->texto(u"strNumFactura"), QString());
        QCOMPARE(f->real(u"dblValorProcedimiento"), 0.0);
        QCOMPARE(f->texto(u"strCodPrestador"), kIps);
        QCOMPARE(f->texto(u"strCodAdmin"), QStringLiteral("EPS001"));
        QCOMPARE(f->entero(u"intValorEdad"), 4);
        QCOMPARE(f->texto(u"strUnidadMediEdad"), QStringLiteral("2"));
        QCOMPARE(f->texto(u"strCodBiol"), QStringLiteral("BIO1"));
        QCOMPARE(f->texto(u"strCodLote"), QStringLiteral("L1"));
        QCOMPARE(f->entero(u"strCodEtnia"), 6);
        QCOMPARE(instantanea("tblKardMoviInst"), kardex);
        QCOMPARE(instantanea("tblResumenVacXVac"), resumen);
        QCOMPARE(instantanea("tblRips_Procedim"), rips);
    }

    // The runs that copy nothing and say why.
    void nadaQueCopiar_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("destinoAntes");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensaje");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            QTest::newRow(qPrintable(e + " destino completo"))
                << m << "D1@2019/01/01, D2@2019/03/01" << "D1@2020/01/01" << true << int(ResultadoCopia::DestinoCompleto)
                << "Este usuario ya tiene todas las aplicaciones de la vacuna destino";
            QTest::newRow(qPrintable(e + " sin origen, individual"))
                << m << "" << "" << true << int(ResultadoCopia::SinOrigen) << "No existen historias con la vacuna origen";
            QTest::newRow(qPrintable(e + " sin origen, masiva"))
                << m << "" << "" << false << int(ResultadoCopia::SinOrigen) << "No existen historias con la vacuna origen";
        }
    }
    void nadaQueCopiar()
    {
        QFETCH(char, motor);
        QFETCH(QString, destinoAntes);
        QFETCH(QString, origen);
        QFETCH(bool, individual);
        QFETCH(int, resultado);
        QFETCH(QString, mensaje);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base(0, 2, 0));
        QVERIFY(persona("RC", "1001"));
        QVERIFY(aplicaciones("RC", "1001", kDestino, destinoAntes));
        QVERIFY(aplicaciones("RC", "1001", kOrigen, origen));
        const QStringList antes = instantanea("tblHistoria_Vac");
        MensajesGuionados msj;
        AvisosModulo avisos;
        const ResultadoCopia r = individual
                                     ? CopiaAplicacionesPar(kDestino, kOrigen, "RC", "1001", QString(), avisos)
                                     : CopiaAplicacionesPar(kDestino, kOrigen, QString(), QString(), QString(), avisos);
        QCOMPARE(int(r), resultado);
        QVERIFY(msj.vistos().isEmpty());
        QCOMPARE(avisos.textos(), QStringList{mensaje});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
        QCOMPARE(instantanea("tblHistoria_Vac"), antes);
        QCOMPARE(lineasLog(), 0);
    }

    // The mass copy of an age group copies its members only: the stored age within
    // the range, each bound in its own unit, then sex and pregnancy.
    void grupoDeEdad_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("copiados");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            QTest::newRow(qPrintable(e + " sin grupo")) << m << "" << QStringList{"1", "2", "3", "4", "5"};
            QTest::newRow(qPrintable(e + " 0 meses a 5 años")) << m << "G1" << QStringList{"1", "2", "4"};
            QTest::newRow(qPrintable(e + " mujeres")) << m << "G2" << QStringList{"1", "2", "3", "5"};
            QTest::newRow(qPrintable(e + " gestantes")) << m << "G3" << QStringList{"3"};
            QTest::newRow(qPrintable(e + " no gestantes")) << m << "G4" << QStringList{"1", "2", "5"};
            QTest::newRow(qPrintable(e + " hombres 1 a 3 años")) << m << "G5" << QStringList{"4"};
        }
    }
    void grupoDeEdad()
    {
        QFETCH(char, motor);
        QFETCH(QString, grupo);
        QFETCH(QStringList, copiados);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base(0, 1, 0));
        QVERIFY(persona("CC", "1", "F", 3, "2"));         // 3 months
        QVERIFY(persona("CC", "2", "F", 3, "1"));         // 3 years
        QVERIFY(persona("CC", "3", "F", 25, "1", true));  // pregnant
        QVERIFY(persona("CC", "4", "M", 2, "1"));
        QVERIFY(persona("CC", "5", "F", 6, "1"));
        const QString g = QStringLiteral(
            "INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, strMediEdad_I,"
            " intEdadFin, strMediEdad_F, strGenero, strEmbarazadas) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        QVERIFY(fijar(g, {"G1", "0 MESES A 5 AÑOS", 0, "M", 5, "A", "A", "A"}));
        QVERIFY(fijar(g, {"G2", "MUJERES", 0, "A", 99, "A", "F", "A"}));
        QVERIFY(fijar(g, {"G3", "GESTANTES", 10, "A", 49, "A", "F", "S"}));
        QVERIFY(fijar(g, {"G4", "NO GESTANTES", 0, "A", 99, "A", "F", "N"}));
        QVERIFY(fijar(g, {"G5", "HOMBRES", 1, "A", 3, "A", "M", "A"}));
        for (const char* n : {"1", "2", "3", "4", "5"})
            QVERIFY(aplicaciones("CC", n, kOrigen, "D1@2024/01/01"));
        MensajesGuionados msj;
        AvisosModulo avisos;
        QCOMPARE(CopiaAplicacionesPar(kDestino, kOrigen, QString(), QString(), grupo, avisos), ResultadoCopia::Copiada);
        QStringList hechos;
        for (const Fila& f : gConexion.consultar(
                 QStringLiteral("SELECT strNumDoc FROM tblHistoria_Vac WHERE strCodVacuna = ? ORDER BY strNumDoc"),
                 {kDestino}))
            hechos << f.texto(u"strNumDoc");
        QCOMPARE(hechos, copiados);
        QCOMPARE(lineasLog(), 1);
    }

    // A failure in the middle of a run leaves nothing copied and no log line, and says so.
    void fallaALaMitad_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("individual");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " individual")) << m << true;
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " masiva")) << m << false;
        }
    }
    void fallaALaMitad()
    {
        QFETCH(char, motor);
        QFETCH(bool, individual);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base(0, 3, 0));
        QVERIFY(persona("RC", "1001"));
        QVERIFY(aplicaciones("RC", "1001", kOrigen, "D1@2020/01/01, D2@2020/03/01, D3@2020/05/01"));
        QVERIFY(fallaEnSegunda(motor));
        const QStringList antes = instantanea("tblHistoria_Vac");
        MensajesGuionados msj;
        AvisosModulo avisos;
        const ResultadoCopia r = individual
                                     ? CopiaAplicacionesPar(kDestino, kOrigen, "RC", "1001", QString(), avisos)
                                     : CopiaAplicacionesPar(kDestino, kOrigen, QString(), QString(), QString(), avisos);
        QCOMPARE(r, ResultadoCopia::Fallo);
        QCOMPARE(instantanea("tblHistoria_Vac"), antes);
        // The failure is reported once the copy is rolled back; the run's own words follow,
        // shown by the window.
        QCOMPARE(msj.vistos().size(), 1);
        QCOMPARE(msj.ultimo()->titulo, QStringLiteral("Error"));
        QVERIFY(msj.mostradosEnTransaccion().isEmpty());
        QCOMPARE(avisos.textos(), QStringList{kFalloCopia});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
        QCOMPARE(lineasLog(), 0);
    }

    // The counts of the last vaccine read stay when a code has no row.
    void traerNumAplicaciones_data() { VK_DATOS_MOTORES(); }
    void traerNumAplicaciones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base(1, 3, 2));
        QVERIFY(TraerNumAplicaciones(kDestino));
        QCOMPARE(gCopiaCantAdicionales, 1);
        QCOMPARE(gCopiaCantDosis, 3);
        QCOMPARE(gCopiaCantRefuerzos, 2);
        QVERIFY(TraerNumAplicaciones(QStringLiteral("NOHAY")));
        QCOMPARE(gCopiaCantDosis, 3);
    }
};

QTEST_MAIN(TstCopiaAplicaciones)
#include "tst_copia_aplicaciones.moc"
