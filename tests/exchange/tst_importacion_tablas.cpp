// The first half of a flat-file import: reading the files leniently, the settings
// of each target, the line verdicts with their reasons and counts, the replacing
// rules, the staged persons and summaries handed to the transfer, the structure
// error and the failures that leave every table as it was, and importing a file
// again changing nothing.
#include "AbridorAuditoria.h"
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "FixturaImportacion.h"
#include "Globales.h"
#include "ImportacionTablas.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "Relevo.h"
#include "TextosPerdida.h"
#include "UsuarioVacunacion.h"
#include "VentanaPrueba.h"
#include "frmImpusuarios.h"
#include "frmRechazados.h"
#include "frmUsuarios.h"
#include "ConsultaReporte.h"
#include "reportes/VentanaReporte.h"
#include <QTableWidget>

#include <QGroupBox>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

#include <QTest>
#include <stdexcept>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModImportacionTablas;

namespace {

using Estado = ResultadoImportacion::Estado;

QStringList instantaneas(const QStringList& tablas)
{
    QStringList r;
    for (const QString& t : tablas)
        r << t << instantanea(t);
    return r;
}

// A line of a summary file from the values of its columns in order.
QString lineaResumen(const QVariantMap& cambios)
{
    QVariantMap v = resumenDosisBase(QString());
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        v[it.key()] = it.value();
    static const char* orden[] = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                  "strCodPrestador", "strCodAdmin", "strCodTipoUsr", "intAñoResVac", "intMesResVac",
                                  "strCodPais_Usrs", "strCodDepto_Usrs", "strCodMpio_Usrs", "strCodVacuna",
                                  "strCodTipoApli", "intNumApli", "strCodGredad", "lngTotAplicadas", "logAutomatico",
                                  "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia", "strCodGrupoPob",
                                  "strSector"};
    QString l;
    for (const char* c : orden) {
        const QVariant x = v.value(QString::fromUtf8(c));
        l += (x.typeId() == QMetaType::Bool ? QString::number(x.toBool() ? 1 : 0) : x.toString()) + u',';
    }
    return l;
}

// Writes a flat file of these lines, each ended by CRLF, in Latin-1.
bool escribirLineas(const QString& ruta, const QStringList& lineas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& l : lineas)
        f.write((l + QStringLiteral("\r\n")).toLatin1());
    return true;
}

// A person line of the registry's layout (the staging tag's place left empty);
// `embarazo` holds the pregnancy flag, the last-menstruation date and the months.
QString lineaPersona(const QString& doc, const QString& nacimiento = QStringLiteral("2010/01/05"),
                     const QString& embarazo = QStringLiteral("0, , "))
{
    return doc + QStringLiteral(",CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,") + nacimiento +
           QStringLiteral(",1,3,F,") + embarazo + QStringLiteral(",2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,");
}
// A pregnancy over by the import's date: the pregnancy step ends it, and writes.
const QString kEmbarazoCumplido = QStringLiteral("1,2012/01/01,2");
// A dose line for person CC doc: V1 D1 on 2013/03/05 at the first institution.
QString lineaDosis(const QString& doc)
{
    return kIps1 + QStringLiteral(",") + doc +
           QStringLiteral(",CC,EPS001, , , , ,1,2013/03/05,P1,V1,D,1,LUZ, ,01,S1, , , ,B1, ,1, ,1500, , , , , , ,6,5, ,");
}

const QString kLocalidades = QStringLiteral("SELECT * FROM tblLocalidades ORDER BY strCodMpio, strCodLocali");

// A registered person's pregnancy as "flag months 'date'" (NULL for no months).
QString embarazoDe(const QString& doc)
{
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT logEmbarazada, intMesesEmb, dtmFUM FROM tblUsuarios WHERE strNumDoc = ?"), {doc});
    if (!f)
        return QStringLiteral("sin fila");
    return QStringLiteral("%1 %2 '%3'")
        .arg(f->logico(u"logEmbarazada") ? 1 : 0)
        .arg(f->esNulo(u"intMesesEmb") ? QStringLiteral("NULL") : QString::number(f->entero(u"intMesesEmb")))
        .arg(f->texto(u"dtmFUM"));
}

// A registered person's age as "value unit".
QString edadDe(const QString& doc)
{
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT intValorEdad, strUnidadMediEdad FROM tblUsuarios WHERE strNumDoc = ?"), {doc});
    return f ? QStringLiteral("%1 %2").arg(f->texto(0), f->texto(1)) : QStringLiteral("sin fila");
}

}  // namespace

// The import window whose run waits, at each report on the bar, until the window
// has painted it: every state a step gives the bar is seen, in order, however fast
// the next one comes.
class ImportacionPasoAPaso : public frmImpusuarios {
public:
    ImportacionPasoAPaso() : pinturas(control<QProgressBar>(this, "ProgressBar1")) {}
    PinturasBarra pinturas;
    QStringList sinPintar;
    Avance avanceBarra() override
    {
        const Avance barra = frmImpusuarios::avanceBarra();
        return [this, barra](qint64 hecho, qint64 total, const QString& texto) {
            barra(hecho, total, texto);
            if (!pinturas.esperar(int(total), int(hecho)))
                sinPintar << QStringLiteral("%1 de %2").arg(hecho).arg(total);
        };
    }
};

class TstImportacionTablas : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;

private slots:
    void init()
    {
        sesion();
        gNombreUsuario = QStringLiteral("Ana");
        gSuperUsuario = false;
    }

    void lectura()
    {
        QCOMPARE(LineasDe(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(LineasDe(QStringLiteral("a,\r\n")), QStringList{"a,"});
        QCOMPARE(LineasDe(QStringLiteral("\r\n\r\n")), (QStringList{"", ""}));
        QCOMPARE(LineasDe(QString()), QStringList());
        QCOMPARE(CamposDe(QStringLiteral("A,B,")), (QStringList{"A", "B", ""}));
        QCOMPARE(CamposDe(QStringLiteral("\"A,B\"")), (QStringList{"\"A", "B\""}));
        // UTF-8 when the bytes are UTF-8, with or without the mark; Windows-1252 otherwise.
        QCOMPARE(DecodificarArchivo(QByteArray("MU\xC3\x91OZ")), QStringLiteral("MUÑOZ"));
        QCOMPARE(DecodificarArchivo(QByteArray("\xEF\xBB\xBFMU\xC3\x91OZ")), QStringLiteral("MUÑOZ"));
        QCOMPARE(DecodificarArchivo(QByteArray("MU\xD1OZ \x80")), QStringLiteral("MUÑOZ €"));
    }

    void destinos()
    {
        const DestinoImportacion vac = DestinoDe(QStringLiteral("tblResumenVacXVac_import"), "07", "2013");
        QCOMPARE(vac.tabla, QStringLiteral("tblResumenVacXVac"));
        QCOMPARE(vac.receptora, QStringLiteral("tblResumenVacXVac_import"));
        QCOMPARE(vac.titulo, QStringLiteral("Seleccione el archivo de dosis aplicadas"));
        QCOMPARE(vac.filtro, QStringLiteral("Archivos de texto (VAC072013*.txt);;Todos los archivos (*.*);;"
                                            "CSV(delimitado por comas) (VAC072013*.csv)"));
        QCOMPARE(vac.posicionForzada, 18);
        QCOMPARE(DestinoDe(QStringLiteral("tblcaractreg")).titulo,
                 QStringLiteral("Seleccione el archivo de puntos de regiones"));
        QVERIFY(DestinoDe(QStringLiteral("tblProgramacion")).filtro.startsWith("Archivos de texto (PR*.txt)"));
        QCOMPARE(DestinoDe(QStringLiteral("tblPoblacion")).titulo, QStringLiteral("población"));
        const DestinoImportacion otro = DestinoDe(QStringLiteral("tblOtra"));
        QCOMPARE(otro.titulo, QStringLiteral("Seleccione el archivo de "));
        QCOMPARE(otro.filtro, QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*);;"
                                             "CSV(delimitado por comas) (*.csv)"));
        QCOMPARE(DestinoDe(QStringLiteral("tblUsuarios")).receptora, QStringLiteral("tblUsuarios_import"));
        // The staged layouts hold the user tag where the files' last comma leaves room for
        // it, then the number of the file's line, which no field of the file gives.
        const QList<QPair<const char*, int>> etiquetas{{"tblUsuarios_import", 34},  {"tblHistoria_Vac_import", 35},
                                                       {"tblResumenVacXVac_import", 24}, {"tblResumen_MoviXBiol_import", 18},
                                                       {"tblResumen_MoviXJer_import", 18}, {"tblResumen_EsqTer_import", 20}};
        for (const auto& e : etiquetas) {
            const Tabla* t = buscarTabla(QString::fromLatin1(e.first));
            QVERIFY(t);
            QCOMPARE(t->columnas().size(), e.second + 2);
            QCOMPARE(t->columnas().at(e.second).nombre, QStringLiteral("strGUI"));
            QCOMPARE(t->columnas().last().nombre, QStringLiteral("lngLinea"));
        }
    }

    // Every line ends loaded, skipped or rejected with its reason; a second run changes nothing.
    void veredictos_data() { VK_DATOS_MOTORES(); }
    void veredictos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strCodLocali, strNomLocali) VALUES ('057', '01', '05', '01', '001', '0009', 'GUAYABAL')"));
        MensajesGuionados mensajes;
        const QStringList lineas{
            "057,01,05,01,001,0001,CENTRO, ,",
            "057,01,05,01,001,0002,O'HIGGINS,B,",
            "057,01,05,01,001,0009,GUAYABAL, ,",
            "",
            ",",
            "057,01,05,01,001,00003,LARGA, ,",
            "057,01,05,01,777,0004,SIN MUNICIPIO, ,",
            "057,01,05,01,001,0005,CON\x01" "CONTROL, ,",
        };
        const DestinoImportacion d = DestinoDe(QStringLiteral("tblLocalidades"));
        ResultadoImportacion r = ImportarLineas(d, lineas);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.leidas, 8);
        QCOMPARE(r.nuevas, 2);
        QCOMPARE(r.omitidas, 2);
        QCOMPARE(r.rechazadas, 4);
        QCOMPARE(r.importadas(), 2);
        QCOMPARE(r.leidas, r.nuevas + r.reemplazadas + r.omitidas + r.rechazadas);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblLocalidades WHERE strNomLocali = 'O''HIGGINS'"), 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblLocalidades WHERE strCodLocali = '0001' AND strCodTipoLocal IS NULL"), 1);
        const QString a = QString::fromUtf8(kMotivoEstructura);
        const QString b = QString::fromUtf8(kMotivoRelacion);
        QStringList esperados{a + " | 057,01,05,01,001,0005,CON CONTROL, ,", a + " | 057,01,05,01,001,00003,LARGA, ,",
                              a + " | 057,01,05,01,001,0009,GUAYABAL, ,",
                              b + " | 057,01,05,01,777,0004,SIN MUNICIPIO, ,"};
        esperados.sort();
        QCOMPARE(rechazos(), esperados);
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), 4);
        QCOMPARE(MensajeResultado(d, r), QStringLiteral("Registros en el archivo plano    -> 8\n \n"
                                                        "Registros IMPORTADOS             -> 2\n \n"
                                                        "Registros RECHAZADOS             -> 4"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = "
                        "'REALIZO IMPORTACION DE tblLocalidades'"),
                 1);

        // Another user's rejected lines are theirs; the same file again changes nothing.
        QVERIFY(fijar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, strGUI) VALUES ('x', 'y', "
                      "'LUIS')"));
        const QStringList antes = instantaneas({"tblLocalidades"});
        r = ImportarLineas(d, lineas);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.nuevas, 0);
        QCOMPARE(r.rechazadas, 6);
        QCOMPARE(instantaneas({"tblLocalidades"}), antes);
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = 'LUIS'"), 1);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A run cut short by an exception (here the window's caption, as a window that
    // went away would) lets it out with nothing of the file kept, and still gives
    // the statement time-out back, to the program and to the connection.
    void excepcionDevuelveTiempoEspera_data() { VK_DATOS_MOTORES(); }
    void excepcionDevuelveTiempoEspera()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        struct VentanaQueFalla : ModImportacion::VentanaImportacion {
            void fijarTitulo(const QString&) override { throw std::runtime_error("ventana perdida"); }
        } ventana;
        const QStringList tablas{"tblLocalidades", "tbl_ErroresImportacion", "tblTransacciones_Usrs"};
        const QStringList antes = instantaneas(tablas);
        MensajesGuionados mensajes;
        AmpliarTiempoEspera(60);
        bool salio = false;
        try {
            ImportarLineas(DestinoDe(QStringLiteral("tblLocalidades")), {"057,01,05,01,001,0001,CENTRO, ,"}, {},
                           &ventana);
        } catch (const std::runtime_error&) {
            salio = true;
        }
        QVERIFY(salio);
        QCOMPARE(tiempoEsperaActual(), 60);
        if (gConexion.esServidor())
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
                     QStringLiteral("1min"));
        else
            QCOMPARE(gConexion.tiempoEsperaSesion(), 60);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(instantaneas(tablas), antes);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A line short of the layout ends the run with nothing of the file kept.
    void estructura_data() { VK_DATOS_MOTORES(); }
    void estructura()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, strGUI) VALUES ('x', 'y', "
                      "'ANA')"));
        const QStringList tablas{"tblLocalidades", "tbl_ErroresImportacion", "tblTransacciones_Usrs"};
        const QStringList antes = instantaneas(tablas);
        const ResultadoImportacion r = ImportarLineas(
            DestinoDe(QStringLiteral("tblLocalidades")),
            {"057,01,05,01,001,0001,CENTRO, ,", "057,01,05,01,777,0004,SIN MUNICIPIO, ,", "057,01,05,01,001"});
        QCOMPARE(r.estado, Estado::Estructura);
        QCOMPARE(instantaneas(tablas), antes);
        // A persons file without the trailing comma has no room for the tag.
        QVERIFY(persona(QStringLiteral("OTRO"), QStringLiteral("55")));
        const QStringList antesPersonas = instantaneas({"tblUsuarios", "tblUsuarios_import"});
        QString linea = QStringLiteral("1,CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,2010/01/05,1,3,F,0, , ,"
                                       "2013/01/01,2013/01/02, , , ,1,6,5, , , ");
        QCOMPARE(CamposDe(linea).size(), 34);
        QCOMPARE(ImportarLineas(DestinoDe(QStringLiteral("tblUsuarios")), {linea}).estado, Estado::Estructura);
        QCOMPARE(instantaneas({"tblUsuarios", "tblUsuarios_import"}), antesPersonas);
    }

    // Population, programming and points: the row of the same key is updated.
    void reemplazos_data() { VK_DATOS_MOTORES(); }
    void reemplazos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados mensajes;
        QVERIFY(fijar("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                      "strCodMpio, strAñoPob, strEdadSimp, intTotHCab, intTotHResto, intTotMCab, intTotMResto, "
                      "strCodtipousr, strCodAdmin) VALUES ('A', '057', '01', '05', '01', '001', '2013', 5, 1, 1, 1, 1, "
                      "'1', 'EPS001')"));
        const QStringList lineas{
            "O,057,01,05,01,001,2013,5,1,2,3,4,5,EPS000,0,",
            "O,057,01,05,01,001,2013,5,10,20,30,40,5,EPS000, ,",
            // no regime nor insurer: its own row, the affiliates' row untouched
            "A,057,01,05,01,001,2013,5,7,7,7,7,,,0,",
        };
        const DestinoImportacion d = DestinoDe(QStringLiteral("tblPoblacion"));
        ResultadoImportacion r = ImportarLineas(d, lineas);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.nuevas, 2);
        QCOMPARE(r.reemplazadas, 1);
        QCOMPARE(r.rechazadas, 0);
        QCOMPARE(numero("SELECT intTotHCab + intTotHResto + intTotMCab + intTotMResto FROM tblPoblacion WHERE "
                        "strTipoPoblacion = 'O'"),
                 100);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblPoblacion WHERE strTipoPoblacion = 'O' AND intGestantes IS NULL"), 1);
        QCOMPARE(numero("SELECT intTotHCab FROM tblPoblacion WHERE strCodtipousr = '1'"), 1);
        QVERIFY(MensajeResultado(d, r).contains(QStringLiteral("Registros NUEVOS                 -> 2\n"
                                                               "Registros REEMPLAZOS             -> 1")));
        const QStringList antes = instantaneas({"tblPoblacion", "tblProgramacion"});
        r = ImportarLineas(d, lineas);
        QCOMPARE(r.reemplazadas, 3);
        QCOMPARE(instantaneas({"tblPoblacion", "tblProgramacion"}), antes);

        // Points: the country's on the country alone, an area's on its seven codes.
        const DestinoImportacion pais = DestinoDe(QStringLiteral("tblcaractpais"));
        QCOMPARE(ImportarLineas(pais, {"057,1,2,3,", "057,4,5,6,"}).reemplazadas, 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblcaractpais WHERE strcoordX = '4' AND strtampunto = '6'"), 1);
        QVERIFY(fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strCodLocali, strNomLocali) VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO')"));
        QVERIFY(fijar("INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strCodLocali, strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', "
                      "'A1'), ('057', '01', '05', '01', '001', '0001', '000002', 'A2')"));
        r = ImportarLineas(DestinoDe(QStringLiteral("tblcaractarea")),
                           {"057,01,05,01,001,0001,000001,1,1,1,", "057,01,05,01,001,0001,000002,2,2,2,",
                            "057,01,05,01,001,0001,000001,9,9,9,"});
        QCOMPARE(r.nuevas, 2);
        QCOMPARE(r.reemplazadas, 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblcaractarea WHERE strcoordX = '9'"), 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblcaractarea WHERE strcoordX = '2'"), 1);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A population line of single age 0 is also the programming of every vaccine of
    // the under-one group counted in the summaries, for its kind, place, year, regime
    // and insurer; another single age writes none; a second file rewrites the figure.
    void programacionMenores_data() { VK_DATOS_MOTORES(); }
    void programacionMenores()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        // G000 is the under-one group; V1 and V2 count it in the summaries, V3 has no first
        // application, V4 does not count it.
        QVERIFY(fijar("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, strMediEdad_I, "
                      "intEdadFin, strMediEdad_F) VALUES ('G000', 'MENORES DE UN AÑO', 0, 'A', 0, 'A')"));
        QVERIFY(fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi) "
                      "VALUES ('V3', 'TERCERA', 1, 0, 0), ('V4', 'CUARTA', 1, 0, 0)"));
        QVERIFY(fijar("UPDATE tblVacunas SET strTipoApli_desde = 'D', intNumApli_desde = 1 WHERE strCodVacuna IN "
                      "('V1', 'V4')"));
        QVERIFY(fijar("UPDATE tblVacunas SET strTipoApli_desde = 'U', intNumApli_desde = 1 WHERE strCodVacuna = 'V2'"));
        QVERIFY(fijar("UPDATE tblVacunas SET strTipoApli_desde = 'D', intNumApli_desde = 0 WHERE strCodVacuna = 'V3'"));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) VALUES "
                                     "('V1', 'G000', ?), ('V2', 'G000', ?), ('V3', 'G000', ?), ('V4', 'G000', ?)"),
                      {true, true, true, false}));
        const auto programado = [] {
            QStringList r;
            for (const Fila& f : gConexion.consultar(
                     QStringLiteral("SELECT * FROM tblProgramacion ORDER BY strCodtipousr, strCodVacuna")))
                r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(f.texto(u"strTipoProg"), f.texto(u"strCodMpio"), f.texto(u"strAñoPob"),
                              f.texto(u"strCodVacuna"), f.texto(u"strCodGrupoEdad"), f.texto(u"strCodTipoApli"))
                         .arg(f.entero(u"intValorApli"))
                         .arg(f.texto(u"strCodtipousr") + u'|' + f.texto(u"strCodAdmin"))
                         .arg(f.entero(u"intNroPersonas"));
            return r;
        };
        MensajesGuionados mensajes;
        const DestinoImportacion d = DestinoDe(QStringLiteral("tblPoblacion"));
        ResultadoImportacion r = ImportarLineas(d, {"O,057,01,05,01,001,2013,0,10,20,30,40,5,EPS000, ,",
                                                    "O,057,01,05,01,001,2013,1,50,50,50,50,5,EPS000, ,"});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.nuevas, 2);
        QCOMPARE(programado(), (QStringList{"O|001|2013|V1|G000|D|1|5|EPS000|100", "O|001|2013|V2|G000|U|1|5|EPS000|100"}));
        // The same place and year again: the population row and the programming take the
        // new figures; another regime is its own programming.
        r = ImportarLineas(d, {"O,057,01,05,01,001,2013,0,1,1,1,1,5,EPS000, ,",
                               "O,057,01,05,01,001,2013,0,2,2,2,2,1,EPS001, ,"});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.reemplazadas, 1);
        QCOMPARE(r.nuevas, 1);
        QCOMPARE(programado(), (QStringList{"O|001|2013|V1|G000|D|1|1|EPS001|8", "O|001|2013|V2|G000|U|1|1|EPS001|8",
                                            "O|001|2013|V1|G000|D|1|5|EPS000|4", "O|001|2013|V2|G000|U|1|5|EPS000|4"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblPoblacion"), 3);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // "Ver &Auditoría Resúmenes" opens the summary audit over the import window, by
    // its shortcut and by the mouse.
    void auditoria()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados mensajes;
        QList<QWidget*> padres;
        establecerAbridorAuditoriaResumenes([&](QWidget* padre) { padres << padre; });
        gTablaImpExp = QStringLiteral("tblResumenVacXVac_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* boton = control<QPushButton>(&w, "cmdAuditoria");
        QCOMPARE(boton->text(), QStringLiteral("Ver &Auditoría Resúmenes"));
        atajo(&w, boton);
        QCOMPARE(padres, QList<QWidget*>{&w});
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(padres, (QList<QWidget*>{&w, &w}));
        establecerAbridorAuditoriaResumenes({});
        QVERIFY(mensajes.vistos().isEmpty());
        QVERIFY(w.isVisible());
    }

    // Persons staged with the user's tag, checked and moved; the messages of the
    // way come after the commit; another user's staged rows stay theirs.
    void personas_data() { VK_DATOS_MOTORES(); }
    void personas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        // Another user's staged person of the same birth date, pregnant by a date long past:
        // the age and pregnancy updates of this run leave it as it was.
        QVERIFY(persona(QStringLiteral("LUIS"), QStringLiteral("900"),
                        {{"strSexo", "F"}, {"dtmFecNac", "2000/01/05"}, {"logEmbarazada", true},
                         {"dtmFUM", "2012/01/01"}, {"intMesesEmb", 2}}));
        QVERIFY(persona(QStringLiteral("LUIS"), QStringLiteral("901")));
        const QStringList deLuis = instantanea(QStringLiteral("tblUsuarios_import WHERE strGUI = 'LUIS'"));
        MensajesGuionados mensajes;
        const QString base = QStringLiteral("CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,%1,1,3,F,0, , ,"
                                            "2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,");
        const QStringList lineas{QStringLiteral("1001,") + base.arg("2010/01/05"),
                                 QStringLiteral("1002,") + base.arg("05/01/2010"),
                                 QStringLiteral("1003,CC,1,ANA, ,PEREZ, ,057,01,05,01,999, , ,U,EPS001,2010/01/05,1,3,F,"
                                                "0, , ,2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,")};
        const ResultadoImportacion r = ImportarLineas(DestinoDe(QStringLiteral("tblUsuarios_import")), lineas);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.rechazadas, 2);
        QCOMPARE(r.importadas(), 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '1001' AND intValorEdad IS NOT NULL"), 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios_import WHERE strGUI = 'ANA'"), 0);
        QCOMPARE(instantanea(QStringLiteral("tblUsuarios_import WHERE strGUI = 'LUIS'")), deLuis);
        // The ages' notice is the window's to show once the run is confirmed.
        QCOMPARE(r.avisos, (QList<AvisoImportacion>{{ModImportacion::MensajeFechasMalas(1), Icono::Ninguno},
                                                    {"Actualización de edades exitosa", Icono::Informacion}}));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A pregnant person of the file whose last-menstruation date is missing or no date
    // (the list's empty "//", blank, an impossible day) with or without months: the
    // file is imported and that pregnancy ended, as a short date's is; the good date
    // keeps its pregnancy. The batch over the registry still stops at such a date.
    void embarazoSinFecha_data() { VK_DATOS_MOTORES(); }
    void embarazoSinFecha()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        MensajesGuionados mensajes;
        const QDate hoy = ModImportacion::fechaActual();
        const QString buena = hoy.addMonths(-1).toString(QStringLiteral("yyyy/MM/dd"));
        const struct {
            const char* doc;
            QString fum, meses;
        } casos[] = {{"3001", "//", "3"}, {"3002", "", "3"},          {"3003", "", " "},
                     {"3004", "2013/02/30", "2"}, {"3005", "2013/13/01", " "}, {"3006", buena, "1"}};
        QStringList lineas;
        for (const auto& c : casos)
            lineas << QStringLiteral("%1,CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,2000/01/05,1,13,F,1,%2,%3,"
                                     "2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,")
                          .arg(QLatin1String(c.doc), c.fum, c.meses);
        const ResultadoImportacion r = ImportarLineas(DestinoDe(QStringLiteral("tblUsuarios_import")), lineas);
        QVERIFY2(r.estado == Estado::Hecho, qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
        QCOMPARE(r.importadas(), 6);
        QCOMPARE(r.rechazadas, 0);
        for (const auto& c : casos) {
            const auto f = gConexion.primeraFila(
                QStringLiteral("SELECT logEmbarazada, intMesesEmb, dtmFUM FROM tblUsuarios WHERE strNumDoc = ?"),
                {QLatin1String(c.doc)});
            QVERIFY2(f, c.doc);
            const QString estado = QStringLiteral("%1 %2 %3")
                                       .arg(f->logico(u"logEmbarazada"))
                                       .arg(f->entero(u"intMesesEmb"))
                                       .arg(f->texto(u"dtmFUM"));
            QCOMPARE(estado, c.fum == buena ? QStringLiteral("1 1 ") + buena : QStringLiteral("0 0 "));
        }
        QVERIFY(mensajes.vistos().isEmpty());

        // The registry's batch: a pregnant person with months and no date is reported.
        QVERIFY(fijar("UPDATE tblUsuarios SET logEmbarazada = ?, intMesesEmb = 3, dtmFUM = '' WHERE strNumDoc = '3002'",
                      {true}));
        QVERIFY(!ModUsrVacunacion::ActualizarEmbarazos(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {}, hoy));
        QCOMPARE(mensajes.textos().size(), 1);
        QVERIFY2(mensajes.textos().at(0).contains(QStringLiteral("ModUsrVacunacion(ActualizarEmbarazos)")),
                 qPrintable(mensajes.textos().at(0)));
    }

    // A last-menstruation date of blanks is no date, not a malformed one: the file
    // writer writes an empty date as one blank, and a person who is not pregnant
    // comes back with no months, her date as the file gave it. A pregnant person with
    // such a date is treated as one with an empty date (her pregnancy ended), and a
    // date really too short still ends the pregnancy. The registry's batch keeps
    // the months of a person not pregnant with a blank date too.
    void fumEnBlanco_data() { VK_DATOS_MOTORES(); }
    void fumEnBlanco()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        MensajesGuionados mensajes;
        const struct {
            const char* doc;
            const char* embarazada;
            const char* fum;
            const char* meses;
            const char* esperado;  // pregnant, months, 'date'
        } casos[] = {
            {"3101", "0", " ", " ", "0 NULL ' '"},
            {"3102", "0", "   ", " ", "0 NULL '   '"},
            {"3103", "0", " ", "0", "0 0 ''"},
            {"3104", "1", " ", "2", "0 0 ''"},
            {"3105", "1", "  ", "0", "0 0 ''"},
            {"3106", "0", "2013/1/5", " ", "0 0 ''"},
        };
        QStringList lineas;
        for (const auto& c : casos)
            lineas << QStringLiteral("%1,CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,2000/01/05,1,13,F,%2,%3,%4,"
                                     "2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,")
                          .arg(QLatin1String(c.doc), QLatin1String(c.embarazada), QLatin1String(c.fum),
                               QLatin1String(c.meses));
        const ResultadoImportacion r = ImportarLineas(DestinoDe(QStringLiteral("tblUsuarios_import")), lineas);
        QVERIFY2(r.estado == Estado::Hecho, qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
        QCOMPARE(r.rechazadas, 0);
        for (const auto& c : casos)
            QVERIFY2(embarazoDe(QLatin1String(c.doc)) == QLatin1String(c.esperado),
                     qPrintable(QLatin1String(c.doc) + QStringLiteral(": ") + embarazoDe(QLatin1String(c.doc))));

        // The batch over the registry.
        QVERIFY(fijar("UPDATE tblUsuarios SET logEmbarazada = ?, intMesesEmb = NULL, dtmFUM = ' ' WHERE strNumDoc = "
                      "'3106'",
                      {false}));
        QVERIFY(ModUsrVacunacion::ActualizarEmbarazos(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {},
                                                      ModImportacion::fechaActual()));
        QCOMPARE(embarazoDe(QStringLiteral("3106")), QStringLiteral("0 NULL ' '"));
        QCOMPARE(embarazoDe(QStringLiteral("3101")), QStringLiteral("0 NULL ' '"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // One run, one clock: the import's own date (set here) dates the rejected lines
    // and is the date the staged persons' ages and pregnancies are reckoned at.
    void unReloj_data() { VK_DATOS_MOTORES(); }
    void unReloj()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        MensajesGuionados mensajes;
        ModImportacion::establecerFechaActual(QDate(2014, 3, 6));
        // Born three months and some days before; pregnant since the first of January.
        const QString linea = QStringLiteral("%1,CC,1,ANA, ,PEREZ, ,057,01,05,01,%2, , ,U,EPS001,2013/11/20,1,3,F,%3,%4,"
                                             " ,2013/01/01,2013/01/02, , ,C1,1,6,5, , , ,");
        const ResultadoImportacion r = ImportarLineas(
            DestinoDe(QStringLiteral("tblUsuarios_import")),
            {linea.arg("4001", "001", "0", " "), linea.arg("4002", "001", "1", "2014/01/01"),
             linea.arg("4003", "999", "0", " ")});
        QVERIFY2(r.estado == Estado::Hecho, qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
        QCOMPARE(r.importadas(), 2);
        QCOMPARE(r.rechazadas, 1);
        QCOMPARE(edadDe(QStringLiteral("4001")), QStringLiteral("3 2"));
        QCOMPARE(edadDe(QStringLiteral("4002")), QStringLiteral("3 2"));
        QCOMPARE(embarazoDe(QStringLiteral("4002")), QStringLiteral("1 2 '2014/01/01'"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), 1);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Applied-dose summaries: all-zero rows, a rejected one, the rest moved as typed.
    void resumenes_data() { VK_DATOS_MOTORES(); }
    void resumenes()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        // Another user's all-zero rows staged meanwhile do not count for this run.
        QVERIFY(resumenDosis(QStringLiteral("LUIS"), {{"lngTotAplicadas", 0}}));
        MensajesGuionados mensajes;
        QStringList lineas;
        for (const auto& regimen : {QPair<QString, QString>{"1", "EPS001"}, QPair<QString, QString>{"5", "EPS000"}}) {
            lineas << lineaResumen({{"strCodTipoUsr", regimen.first}, {"strCodAdmin", regimen.second},
                                    {"logAutomatico", true}});
            lineas << lineaResumen({{"strCodTipoUsr", regimen.first}, {"strCodAdmin", regimen.second},
                                    {"intNumApli", 2}});
            lineas << lineaResumen({{"strCodTipoUsr", regimen.first}, {"strCodAdmin", regimen.second},
                                    {"strCodTipoApli", "R"}, {"strCodGredad", "G002"}});
        }
        for (const char* sector : {"P", "X", "Y"})
            lineas << lineaResumen({{"lngTotAplicadas", 0}, {"strSector", sector}});
        lineas << lineaResumen({{"strCodVacuna", "V9"}});
        QCOMPARE(lineas.size(), 10);
        OpcionesImportacion o;
        o.ano = 2013;
        o.mes = 12;
        const DestinoImportacion d = DestinoDe(QStringLiteral("tblResumenVacXVac_import"));
        const ResultadoImportacion r = ImportarLineas(d, lineas, o);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.enCero, 3);
        QCOMPARE(r.rechazadas, 1);
        QCOMPARE(r.importadas(), 6);
        QCOMPARE(MensajeResultado(d, r), QStringLiteral("Registros en el archivo plano       -> 10\n \n"
                                                        "Registros IMPORTADOS               -> 6\n \n"
                                                        "Registros con totales EN CERO     -> 3\n \n"
                                                        "Registros RECHAZADOS               -> 1"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac"), 6);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac WHERE logAutomatico = ?", {true}), 0);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'LUIS'"), 1);
    }

    // The window per target, the period presets and checks.
    void ventana()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados mensajes;
        struct Caso {
            const char* tabla;
            const char* etiqueta;
            QStringList visibles;
        };
        const QStringList vigilados{"fraOpcionUsrHis", "fraReemplazoUsrs", "fraHis", "fraOPciones", "fraPeriodo",
                                    "cmdAuditoria", "txtTextFile", "ProgressBar1"};
        const QList<Caso> casos{
            {"tblUsuarios_import", "USUARIOS.", {"fraOpcionUsrHis", "fraReemplazoUsrs"}},
            {"tblHistoria_Vac_import", "HISTORIAS.", {}},
            {"tblResumenVacXVac_import", "RESUMENES MENSUALES.", {"fraOPciones", "fraPeriodo", "cmdAuditoria"}},
            {"tblLocalidades", "LOCALIDADES.", {}},
            {"tblcaractarea", "PUNTOS AREAS.", {}},
            {"tblOtra", "", {}},
        };
        for (const Caso& c : casos) {
            gTablaImpExp = QString::fromLatin1(c.tabla);
            frmImpusuarios w;
            QCOMPARE(control<QLabel>(&w, "lbl_Archivo")->text(), QString::fromUtf8(c.etiqueta));
            QStringList visibles;
            for (const QString& n : vigilados)
                if (control<QWidget>(&w, n)->isVisibleTo(&w))
                    visibles << n;
            QCOMPARE(visibles, c.visibles);
            QCOMPARE(control<QLineEdit>(&w, "txtAno")->text(), QStringLiteral("2014"));
            QCOMPARE(control<QLineEdit>(&w, "txtMes")->text(), QStringLiteral("02"));
        }
        ModImportacion::establecerFechaActual(QDate(2014, 1, 10));
        gTablaImpExp = QStringLiteral("tblResumenVacXVac_import");
        frmImpusuarios w;
        QCOMPARE(control<QLineEdit>(&w, "txtAno")->text(), QStringLiteral("2013"));
        QCOMPARE(control<QLineEdit>(&w, "txtMes")->text(), QStringLiteral("12"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        escribir(control<QLineEdit>(&w, "txtMes"), "7");
        control<QWidget>(&w, "txtAno")->setFocus();
        QCOMPARE(control<QLineEdit>(&w, "txtMes")->text(), QStringLiteral("07"));
        QVERIFY(mensajes.vistos().isEmpty());
        // The current month, or a later one, is refused.
        escribir(control<QLineEdit>(&w, "txtAno"), "2014");
        escribir(control<QLineEdit>(&w, "txtMes"), "1");
        control<QWidget>(&w, "txtAno")->setFocus();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El período debe ser menor que el mes actual")});
        QVERIFY(control<QLineEdit>(&w, "txtMes")->text().isEmpty());
        // The run checks the boxes again, with no leaving of them.
        mensajes.limpiar();
        control<QLineEdit>(&w, "txtMes")->setText(QStringLiteral("13"));
        control<QLineEdit>(&w, "txtAno")->setText(QStringLiteral("2013"));
        w.cmdImport_Click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El mes debe estar entre 1 y 12")});
        mensajes.limpiar();
        control<QLineEdit>(&w, "txtMes")->setText(QStringLiteral("12"));
        control<QLineEdit>(&w, "txtAno")->setText(QStringLiteral("213"));
        w.cmdImport_Click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El año debe contener cuatro dígitos")});
    }

    // A file through the window: the dialog, the question, the results; the early ends.
    void ventanaCorrida_data() { VK_DATOS_MOTORES(); }
    void ventanaCorrida()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        gMotorBD = QString(QLatin1Char(motor));
        QTemporaryDir carpeta;
        const auto archivo = [&](const char* nombre, const QByteArray& bytes) {
            const QString r = carpeta.filePath(QString::fromLatin1(nombre));
            QFile f(r);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                qWarning("no se escribió %s", nombre);
            return r;
        };
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblLocalidades");
        frmImpusuarios w;
        w.setWindowTitle(QStringLiteral("Importación de localidades"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* importar = control<QPushButton>(&w, "cmdImport");

        dialogos.responderRuta(QString());
        atajo(&w, importar);
        QCOMPARE(dialogos.titulosVistos(), QStringList{QStringLiteral("Seleccione el archivo de localidades")});
        QVERIFY(mensajes.vistos().isEmpty());

        dialogos.responderRuta(carpeta.filePath(QStringLiteral("no.txt")));
        atajo(&w, importar);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral(
                                        "El archivo especificado no existe, verifique la ubicación y el archivo correcto")});
        mensajes.limpiar();
        dialogos.responderRuta(archivo("vacio.txt", QByteArray()));
        atajo(&w, importar);
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("El archivo texto que se está intentando importar no contiene registros")});

        // The desktop engine takes 400,000 lines at most; the server any number.
        for (int n : {400000, 400001}) {
            mensajes.limpiar();
            dialogos.responderRuta(archivo("muchas.txt", QByteArray(n, '\n')));
            const bool acepta = n == 400000 || motor == kMotorServidor;
            if (acepta)
                mensajes.responder(Respuesta::No);
            atajo(&w, importar);
            QCOMPARE(mensajes.textos(),
                     QStringList{acepta ? QStringLiteral("Se importarán ") + QString::number(n) +
                                              QStringLiteral(" registros del archivo plano. Está seguro de ejecutar el "
                                                             "proceso ?")
                                        : QStringLiteral("El archivo que intenta importar contiene demasiados registros, "
                                                         "se recomienda importar maximo 400.000 registros")});
        }

        mensajes.limpiar();
        const QString ruta = archivo("L.txt", "057,01,05,01,001,0001,CENTRO, ,\r\n057,01,05,01,001,0001,CENTRO, ,\r\n");
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        int filasListadas = -1;
        establecerPresentadorRechazados([&](QDialog& lista) {
            filasListadas = control<QTableWidget>(&lista, "grdRechazados")->rowCount();
            QCOMPARE(lista.windowTitle(), QStringLiteral("Registros rechazados en la importación"));
        });
        atajo(&w, importar);
        establecerPresentadorRechazados({});
        QCOMPARE(filasListadas, 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = 'ANA'"), 0);
        QCOMPARE(mensajes.vistos().size(), 2);
        QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("Resultados importación"));
        QCOMPARE(mensajes.vistos().last().texto, QStringLiteral("Registros en el archivo plano    -> 2\n \n"
                                                                "Registros IMPORTADOS             -> 1\n \n"
                                                                "Registros RECHAZADOS             -> 1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Importación de localidades"));

        mensajes.limpiar();
        dialogos.responderRuta(archivo("corto.txt", "057,01,05\r\n"));
        mensajes.responder(Respuesta::Si);
        atajo(&w, importar);
        QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(mensajes.vistos().last().texto, MensajeEstructura());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        QVERIFY(dialogos.sinRespuesta().isEmpty());
    }

    // The user's rejected lines, 200 in the grid, all of them printed with the run's titles.
    void rechazados_data() { VK_DATOS_MOTORES(); }
    void rechazados()
    {
        VK_ABRIR_MOTOR(bd);
        instalarFuenteReportes();
        ControlReporte::fijarUsuarioSesion(gUsuario);
        MensajesGuionados mensajes;
        for (int i = 0; i < 250; ++i)
            QVERIFY(fijar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, strFechaImportacion, "
                          "strGUI) VALUES (?, 'MALA', '2014/3/6', 'ANA')",
                          {QStringLiteral("ANA %1").arg(i, 3, 10, QLatin1Char('0'))}));
        for (int i = 0; i < 30; ++i)
            QVERIFY(fijar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, strGUI) VALUES (?, 'X', "
                          "'LUIS')",
                          {QStringLiteral("LUIS %1").arg(i)}));
        frmRechazados w({QStringLiteral("/datos/U05705.txt"), QStringLiteral("tblUsuarios"), "2014", "03"});
        auto* grid = control<QTableWidget>(&w, "grdRechazados");
        QCOMPARE(grid->rowCount(), 200);
        for (int i = 0; i < grid->rowCount(); ++i)
            QVERIFY(grid->item(i, 0)->text().startsWith(QStringLiteral("ANA ")));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("MotivoRechazo"));
        w.cmdImprimir_Click();
        QCOMPARE(w.informe().formula(2), QStringLiteral("ARCHIVO = 'ARCHIVO:  /datos/U05705.txt'"));
        QCOMPARE(w.informe().formula(3), QStringLiteral("TABLA = 'USUARIOS'"));
        QVERIFY(w.informe().formula(4).isEmpty());
        bool hecho = false;
        const QString texto = w.informe().texto(&hecho);
        QVERIFY2(hecho, qPrintable(Err().descripcion));
        QVERIFY2(texto.contains(QStringLiteral("USUARIOS")), qPrintable(texto.left(600)));
        QVERIFY(texto.contains(QStringLiteral("ANA 249")));
        QVERIFY(!texto.contains(QStringLiteral("LUIS")));
        if (w.informe().ventana())
            w.informe().ventana()->close();

        frmRechazados r({QStringLiteral("VAC032014.txt"), QStringLiteral("tblResumenVacXVac"), "2014", "03"});
        r.cmdImprimir_Click();
        QCOMPARE(r.informe().formula(3), QStringLiteral("TABLA = 'RESUMEN MENSUAL DOSIS APLICADAS'"));
        QCOMPARE(r.informe().formula(4), QStringLiteral("AÑO_MES = 'AÑO/MES:  2014/03'"));
        QVERIFY(r.informe().texto().contains(QStringLiteral("AÑO/MES:  2014/03")));
        if (r.informe().ventana())
            r.informe().ventana()->close();
        QVERIFY(mensajes.vistos().isEmpty());

        // A report file that is not there: the message, and the window stays.
        QTemporaryDir vacia;
        r.show();
        r.informe().fijarCarpeta(vacia.path());
        r.cmdImprimir_Click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Informe no disponible")});
        QVERIFY(r.isVisible());
    }

    // The rejected lines of a file are listed and printed in the file's order, whichever
    // step refused them: the reading of the line, or one of the checks over the staged
    // rows (dates, references, the period, repeated keys), each of which refuses its
    // rows after the reading has refused its own. Each line carries a mark in a field
    // that its rejected text keeps. A database made before the line numbers were kept
    // gets them when it is brought up to date.
    void rechazadosEnElOrdenDelArchivo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("marca");  // the field of the line and of its rejected text that tells them apart
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<bool>("anterior");  // the database was made by an earlier version
        // A line with one field changed.
        const auto cambiada = [](const QString& linea, int campo, const QString& valor) {
            QStringList c = CamposDe(linea);
            if (campo >= 0)
                c[campo] = valor;
            return c.join(u',');
        };
        const auto persona = [&](const QString& doc, int campo = -1, const QString& valor = {}) {
            return cambiada(lineaPersona(doc), campo, valor);
        };
        const QStringList personas{persona("2001"),
                                   persona("2002", 11, "999"),         // no such municipality
                                   persona("2003", 16, "05/01/2010"),  // birth date not year first
                                   persona("2004", 3, "A\x01NA"),      // refused as it is read
                                   persona("2005"),                   // the same person twice
                                   persona("2006"),
                                   persona("2005", 3, "LUISA")};
        const auto dosis = [&](const QString& doc, int campo = -1, const QString& valor = {}) {
            return cambiada(lineaDosis(doc), campo, valor);
        };
        const QStringList historias{dosis("1001"),
                                    dosis("1002"),                   // a person not registered
                                    dosis("1003", 9, "2013/3/5"),    // no date written yyyy/MM/dd
                                    dosis("1004", 4, "x"),           // refused as it is read
                                    dosis("1005"),
                                    dosis("1006", 11, "V9")};        // no such vaccine
        const auto resumen = [](int total, const QVariantMap& cambios = {}) {
            QVariantMap v = cambios;
            v[QStringLiteral("lngTotAplicadas")] = total;
            return lineaResumen(v);
        };
        const QStringList resumenes{resumen(101),
                                    resumen(102, {{"strCodVacuna", "V9"}}),  // no such vaccine
                                    resumen(103, {{"intMesResVac", 11}}),    // outside the month imported
                                    resumen(104, {{"intNumApli", "x"}}),     // refused as it is read
                                    resumen(105, {{"intNumApli", 2}}),       // the same key twice
                                    resumen(106, {{"intNumApli", 2}}),
                                    resumen(107, {{"strCodAdmin", "EPS002"}})};  // no such insurer
        const QStringList equipos{"01," + kIps1 + ",NEVERA,01,ELECTRICA,01,",
                                  "02,999999999999,X,01,E,01,",  // no such institution
                                  "03," + kIps1 + ",NEVERA\x01,01,ELECTRICA,01,",  // refused as it is read
                                  "04,999999999998,Y,01,E,01,"};
        for (const char m : {kMotorEscritorio, kMotorServidor}) {
            const QStringList dePersonas{"2002", "2003", "2004", "2005", "2005"};
            QTest::addRow("%c personas", m) << m << "tblUsuarios_import" << personas << 0 << dePersonas << false;
            QTest::addRow("%c historias", m) << m << "tblHistoria_Vac_import" << historias << 1
                                             << QStringList{"1002", "1003", "1004", "1006"} << false;
            QTest::addRow("%c resúmenes", m) << m << "tblResumenVacXVac_import" << resumenes << 17
                                             << QStringList{"102", "103", "104", "105", "106", "107"} << false;
            QTest::addRow("%c red de frío", m) << m << "tblEquiFrio" << equipos << 0 << QStringList{"02", "03", "04"}
                                               << false;
            QTest::addRow("%c personas en una base anterior", m) << m << "tblUsuarios_import" << personas << 0
                                                                 << dePersonas << true;
        }
    }
    void rechazadosEnElOrdenDelArchivo()
    {
        QFETCH(QString, destino);
        QFETCH(QStringList, lineas);
        QFETCH(int, marca);
        QFETCH(QStringList, esperadas);
        QFETCH(bool, anterior);
        VK_ABRIR_MOTOR(bd);
        if (anterior) {
            const QStringList tablas{"tbl_ErroresImportacion", "tblUsuarios_import", "tblHistoria_Vac_import",
                                     "tblResumenVacXVac_import", "tblResumen_MoviXBiol_import",
                                     "tblResumen_MoviXJer_import", "tblResumen_EsqTer_import"};
            QVERIFY(fijar("DROP INDEX ix_tbl_ErroresImportacion_2"));
            QStringList esperados;
            for (const QString& t : tablas) {
                QVERIFY2(fijar(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP COLUMN lngLinea")),
                         qPrintable(Err().descripcion));
                esperados << t + QStringLiteral(".lngLinea");
            }
            QStringList cambios;
            QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
            cambios.sort();
            esperados.sort();
            QCOMPARE(cambios, esperados);
        }
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        QVERIFY(fijar("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('01', 'NEVERA')"));
        for (const char* doc : {"1001", "1003", "1004", "1005", "1006"})
            QVERIFY(registrada(QString::fromLatin1(doc)));
        instalarFuenteReportes();
        ControlReporte::fijarUsuarioSesion(gUsuario);
        MensajesGuionados mensajes;
        OpcionesImportacion o;
        o.ano = 2013;
        o.mes = 12;
        const ResultadoImportacion r = ImportarLineas(DestinoDe(destino), lineas, o);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.rechazadas, esperadas.size());

        frmRechazados w({QStringLiteral("ARCHIVO.txt"), destino, "2013", "12"});
        auto* grid = control<QTableWidget>(&w, "grdRechazados");
        QStringList listadas;
        for (int i = 0; i < grid->rowCount(); ++i)
            listadas << grid->item(i, 0)->text().section(u',', marca, marca);
        QCOMPARE(listadas, esperadas);

        // The print lists them in the same order.
        w.cmdImprimir_Click();
        bool hecho = false;
        const QString texto = w.informe().texto(&hecho);
        QVERIFY2(hecho, qPrintable(Err().descripcion));
        qsizetype desde = 0;
        for (int i = 0; i < grid->rowCount(); ++i) {
            const QString inicio = grid->item(i, 0)->text().left(40);
            const qsizetype en = texto.indexOf(inicio, desde);
            QVERIFY2(en >= 0, qPrintable(QStringLiteral("%1 no está después de la posición %2 en:\n%3")
                                             .arg(inicio).arg(desde).arg(texto)));
            desde = en + inicio.size();
        }
        if (w.informe().ventana())
            w.informe().ventana()->close();
    }

    // The openers of the programming and vaccination windows: caption and sentence.
    void abridores()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados mensajes;
        QStringList vistos;
        establecerPresentadorImportacion([&](QDialog& w) {
            vistos << w.windowTitle() << control<QLabel>(&w, "Label2")->text()
                   << control<QLabel>(&w, "lbl_Archivo")->text() << gTablaImpExp;
        });
        abrirImportacionPoblacion(nullptr);
        QCOMPARE(vistos, (QStringList{"Importación de población",
                                      "Este proceso realiza una transferencia de información de un archivo texto o "
                                      "plano que contenga POBLACION. Desde un diskette o desde una carpeta de este "
                                      "mismo disco duro o desde una unidad de red a la base de datos de Vakelor 2.0.",
                                      "POBLACION.", "tblPoblacion"}));
        vistos.clear();
        QVERIFY(!hayAbridorVacunacion(Companera::Importar));
        instalarImportacionVacunacion();
        QVERIFY(hayAbridorVacunacion(Companera::Importar));
        establecerAbridorVacunacion(Companera::Importar, {});
        abrirImportacion(nullptr, QStringLiteral("tblUsuarios_import"), QStringLiteral("Importación de usuarios"),
                         QStringLiteral("Este proceso realiza una transferencia de información de un archivo texto o "
                                        "plano que contenga USUARIOS."));
        QCOMPARE(vistos.at(2), QStringLiteral("USUARIOS."));
        establecerPresentadorImportacion({});
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Cold chain and supplies: updates by key, placeholders, missing institutions,
    // the headers' "00" and a movement repeated.
    void redFrioEInsumos_data() { VK_DATOS_MOTORES(); }
    void redFrioEInsumos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados mensajes;
        QVERIFY(fijar("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('01', 'NEVERA')"));
        ResultadoImportacion r = ImportarLineas(DestinoDe(QStringLiteral("tblEquiFrio")),
                                                {"01," + kIps1 + ",NEVERA,01,ELECTRICA,01,",
                                                 "01," + kIps1 + ",NEVERA 2,01,SOLAR,02,",
                                                 "01," + kIps3 + ",OTRA,01,SOLAR,01,",
                                                 "01,999999999999,X,01,E,01,"});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.nuevas + r.reemplazadas, 3);
        QCOMPARE(r.rechazadas, 1);
        QCOMPARE(motivos(), QStringList{QStringLiteral("IPS 999999999999 NO EXISTE")});
        QCOMPARE(numero("SELECT COUNT(*) FROM tblEquiFrio WHERE strNomEquipo = 'NEVERA 2' AND strCodFteEner = 'SOLAR' "
                        "AND strCODTIPOTEMP = '02'"),
                 1);
        // A stored reading and another institution's placeholder.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, "
                                     "strmestemp, strdiatemp, strhoratemp, logjornada) VALUES ('01', ?, '2013', '03', "
                                     "'05', '08', ?), ('01', ?, '2013', '03', '05', NULL, ?)"),
                      {kIps1, false, kIps3, false}));
        r = ImportarLineas(DestinoDe(QStringLiteral("tblmeditempint")),
                           {"01," + kIps1 + ",2013,03,05,09,30,4,20,2,8,0,ANA, , ,BIEN,",
                            "01," + kIps1 + ",2013,03,05, , , , , , ,0, , , , ,",
                            "01," + kIps3 + ",2013,03,05, , , , , , ,0, , , , ,",
                            "01," + kIps1 + ",2013,03,07,10,00,5,21,3,7,1,ANA, , , ,"});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.omitidas, 2);
        QCOMPARE(r.nuevas, 1);
        QCOMPARE(r.reemplazadas, 1);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ? AND strhoratemp = "
                                       "'09' AND strobservmedi = 'BIEN'"),
                        {kIps1}),
                 1);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ? AND strhoratemp "
                                       "IS NULL"),
                        {kIps3}),
                 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblmeditempint"), 3);

        // Supplies: a header with empty presentation and form, then a movement twice.
        const DestinoImportacion encabezados = DestinoDe(QStringLiteral("tblKardeencabeinst"));
        r = ImportarLineas(encabezados, {kIps1 + ",P1,,10,,L1,B,1,LAB,2014/12/31,2013/01/01,100,O,50,"});
        QCOMPARE(r.nuevas, 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardeencabeinst WHERE strCodPresen = '00' AND strCodformaprod = '00'"),
                 1);
        // A presentation and form of one blank (what the file writer writes for none)
        // name no catalogue row: the header loads with neither, instead of being
        // rejected as unrelated (the catalogues hold no blank code).
        r = ImportarLineas(encabezados, {kIps1 + ",P1, ,10, ,L2,B,1,LAB,2014/12/31,2013/01/01,100,O,50,"});
        QCOMPARE(r.nuevas, 1);
        QCOMPARE(r.rechazadas, 0);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardeencabeinst WHERE strNroLote = 'L2' AND strCodPresen IS NULL AND "
                        "strCodformaprod IS NULL"),
                 1);
        const QString movimiento = kIps1 + ",P1,L1,LAB,2013/03/05,00,5,100,45,4500,ANA,1,OBS,O,2013/03/05,";
        r = ImportarLineas(DestinoDe(QStringLiteral("tblKardMoviInst")), {movimiento, movimiento});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.nuevas, 1);
        QCOMPARE(r.rechazadas, 1);
        QCOMPARE(motivos(), QStringList{QString::fromUtf8(kMotivoEstructura)});
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A failure while staging a line, or at the log line, rolls the whole run back.
    void falloEscalonando_data() { VK_DATOS_MOTORES(); }
    void falloEscalonando()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados mensajes;
        const QStringList tablas{"tblResumenVacXVac", "tblResumenVacXVac_import", "tbl_ErroresImportacion",
                                 "tblTransacciones_Usrs"};
        OpcionesImportacion o;
        o.ano = 2013;
        o.mes = 12;
        const DestinoImportacion d = DestinoDe(QStringLiteral("tblResumenVacXVac"));
        const QStringList lineas{lineaResumen({}), lineaResumen({{"strCodVacuna", "V9"}}),
                                 lineaResumen({{"intNumApli", 2}})};
        QVERIFY(fallarEn(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("INSERT")));
        QStringList antes = instantaneas(tablas);
        ResultadoImportacion r = ImportarLineas(d, lineas, o);
        QCOMPARE(r.estado, Estado::Fallo);
        QCOMPARE(instantaneas(tablas), antes);
        QVERIFY(fijar(QStringLiteral("DROP TRIGGER vk_fallo_tblresumenvacxvac_import_insert") +
                      (gConexion.esServidor() ? QStringLiteral(" ON tblResumenVacXVac_import") : QString())));
        // The log line: its failure is the run's, for the window to report; the
        // run itself shows nothing, not even once its transaction is rolled back.
        QVERIFY(fallarEn(QStringLiteral("tblTransacciones_Usrs"), QStringLiteral("INSERT")));
        antes = instantaneas(tablas);
        Err().limpiar();
        r = ImportarLineas(d, lineas, o);
        QCOMPARE(r.estado, Estado::Fallo);
        QCOMPARE(r.ubicacion, QStringLiteral("ModBaseDatos(AdicionarTransaccion_Usr)"));
        QVERIFY(Err().hay());
        QCOMPARE(instantaneas(tablas), antes);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(mensajes.textos(), QStringList());
        QVERIFY(!TomarFalloRetenido());
    }

    // The same failure of the log line from the window: the failure is shown once,
    // then that the import was not done.
    void falloRegistroPorVentana_data() { VK_DATOS_MOTORES(); }
    void falloRegistroPorVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        gMotorBD = QString(QLatin1Char(motor));
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("U057.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lineaPersona(QStringLiteral("2002")).toLatin1() + "\r\n");
        }
        QVERIFY(fallarEn(QStringLiteral("tblTransacciones_Usrs"), QStringLiteral("INSERT")));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '2002'"), 0);
        const QStringList textos = mensajes.textos();
        QCOMPARE(textos.size(), 3);  // the question, the failure, the outcome
        QVERIFY2(textos[1].startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(AdicionarTransaccion_Usr)")),
                 qPrintable(textos[1]));
        QCOMPARE(textos[2], QStringLiteral("El proceso de importación NO fue realizado exitosamente. Intente de nuevo."));
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The same file imported again after a run whose COMMIT the server did (on the
    // server, its answer lost on the way back, as when the network goes away right
    // after it): nothing is recorded twice, neither a person, a dose nor a summary,
    // and the action log holds one row per run; the second run's rejected lines are
    // its own, the first one's are gone. On the desktop engine the first run simply
    // ends.
    void repetidaTrasConfirmarse_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* t : {"tblUsuarios_import", "tblHistoria_Vac_import", "tblResumenVacXVac_import"})
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QLatin1String(t)))
                    << m << QString::fromLatin1(t);
    }
    void repetidaTrasConfirmarse()
    {
        QFETCH(QString, tabla);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        std::unique_ptr<Relevo> relevo;
        if (motor == kMotorServidor) {
            relevo = abrirPorRelevo(bd.parametros());
            QVERIFY2(relevo, qPrintable(Err().descripcion));
        }
        QStringList lineas;
        OpcionesImportacion o;
        // Two lines that go in and one that is rejected.
        if (tabla == QLatin1String("tblUsuarios_import")) {
            lineas << lineaPersona(QStringLiteral("1001")) << lineaPersona(QStringLiteral("1002"))
                   << lineaPersona(QStringLiteral("1003")).replace(QStringLiteral(",001, , ,U,"),
                                                                   QStringLiteral(",999, , ,U,"));
        } else if (tabla == QLatin1String("tblHistoria_Vac_import")) {
            QVERIFY(registrada(QStringLiteral("1001")));
            lineas << lineaDosis(QStringLiteral("1001"))
                   << QString(lineaDosis(QStringLiteral("1001"))).replace(QStringLiteral(",D,1,LUZ,"),
                                                                          QStringLiteral(",D,2,LUZ,"))
                   << lineaDosis(QStringLiteral("7777"));
        } else {
            lineas << lineaResumen({}) << lineaResumen({{"intNumApli", 2}}) << lineaResumen({{"strCodVacuna", "V9"}});
            o.ano = 2013;
            o.mes = 12;
        }
        const DestinoImportacion d = DestinoDe(tabla);
        const QString cuantos = QStringLiteral("SELECT COUNT(*) FROM ") + d.tabla;
        const auto registro = [] {
            return numero("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?",
                          {QStringLiteral("REALIZO IMPORTACION DE ") + DestinoDe(gTablaImpExp).tabla});
        };
        gTablaImpExp = tabla;
        if (relevo) {
            gConexion.nuevaAccion();
            relevo->cortarTras("COMMIT");
        }
        const ResultadoImportacion primera = ImportarLineas(d, lineas, o);
        if (relevo) {
            QVERIFY(relevo->cortado());
            QCOMPARE(primera.estado, Estado::Fallo);
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(InterrupcionDe(Err()), Interrupcion::SinSaber);
            Err().limpiar();
            gConexion.nuevaAccion();  // the user's next action connects again
        } else {
            QCOMPARE(primera.estado, Estado::Hecho);
        }
        // The server did the first run whole.
        QCOMPARE(numero(cuantos), 2);
        QCOMPARE(registro(), 1);
        const QStringList guardadas = instantanea(d.tabla);

        const ResultadoImportacion segunda = ImportarLineas(d, lineas, o);
        QCOMPARE(segunda.estado, Estado::Hecho);
        QCOMPARE(numero(cuantos), 2);
        QCOMPARE(instantanea(d.tabla), guardadas);
        QCOMPARE(registro(), 2);
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion"), segunda.rechazadas);
        QVERIFY(segunda.rechazadas >= 1);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM ") + d.receptora + QStringLiteral(" WHERE strGUI = ?"),
                        {gUsuario}),
                 0);
    }

    // The window's own words after a run that failed, by how it ended: a lost COMMIT
    // answer, which the server may have done (it did), says that it cannot be known and
    // to look before repeating, after the loss box, never that it was not done; a loss
    // before the COMMIT was sent keeps the words of a run that was not done.
    void palabrasTrasLaPerdida_data()
    {
        QTest::addColumn<QByteArray>("etiqueta");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("guardadas");
        QTest::newRow("COMMIT") << QByteArray("COMMIT")
                                << QStringList{kSinSaber,
                                               QStringLiteral("No se sabe si el proceso de importación fue realizado: "
                                                              "se perdió la conexión con el servidor antes de conocer "
                                                              "su respuesta. Revise si la información del archivo "
                                                              "quedó en la base de datos antes de intentarlo de nuevo.")}
                                << 1;
        QTest::newRow("antes del COMMIT")
            << QByteArray("INSERT 0 1")
            << QStringList{kPerdida + kNoGuardado + kConsejo,
                           QStringLiteral("El proceso de importación NO fue realizado exitosamente. Intente de nuevo.")}
            << 0;
    }
    void palabrasTrasLaPerdida()
    {
        QFETCH(QByteArray, etiqueta);
        QFETCH(QStringList, textos);
        QFETCH(int, guardadas);
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        const std::unique_ptr<Relevo> relevo = abrirPorRelevo(bd.parametros());
        QVERIFY2(relevo, qPrintable(Err().descripcion));
        gMotorBD = QStringLiteral("S");
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("U057.txt"));
        QVERIFY(escribirLineas(ruta, {lineaPersona(QStringLiteral("2002"))}));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        // Before the COMMIT: the first single-row write of the run, inside its transaction.
        relevo->cortarTras(etiqueta);
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        QVERIFY(relevo->cortado());
        QCOMPARE(mensajes.textos().mid(1), textos);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '2002'", {}, otra), guardadas);
    }

    // A file longer than one bulk load of the staging (20,000 lines): every line is
    // staged once, the last short load too, and twins staged in different loads are
    // both refused.
    void historiasEnVariasCargas_data() { VK_DATOS_MOTORES(); }
    void historiasEnVariasCargas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(registrada(QStringLiteral("1001")));
        const QString base = lineaDosis(QStringLiteral("1001"));
        QStringList lineas;
        for (int i = 1; i <= 20001; ++i)
            lineas << QString(base).replace(QStringLiteral(",D,1,LUZ,"), QStringLiteral(",D,%1,LUZ,").arg(i));
        lineas << QString(base).replace(QStringLiteral(",LUZ,"), QStringLiteral(",SOL,"));  // the first line's twin
        const ResultadoImportacion r = ImportarLineas(DestinoDe(QStringLiteral("tblHistoria_Vac_import")), lineas);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.rechazadas, 2);
        QCOMPARE(r.importadas(), 20000);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001' AND intValorApli BETWEEN 2 AND "
                        "20001"),
                 20000);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac"), 20000);
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strMotivoRechazo = ?",
                        {QString::fromUtf8(kMotivoEstructura)}),
                 2);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac_import"), 0);
    }

    // A staged field as its column takes it, read from the line's bytes where it lies:
    // blanks around a number (ASCII or not), no number at all, a fraction, texts with
    // accents or empty, a width counted in characters (a character beyond the basic
    // plane counts two, and one that the limit would split refuses the line whole),
    // backslashes, which the server's bulk load escapes, arriving as typed; and the
    // values that do not fit, which refuse the line, whose first 100 characters are
    // kept without splitting a character.
    void escalonadoEnSitio_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("esperado");  // invalid: the line is refused; null: stored as NULL
        QTest::addColumn<QString>("rechazo");    // the refused line's text, when it is checked
        const QVariant nulo{QMetaType::fromType<QString>()};
        const QString cara = QStringLiteral("\U0001F600");  // four bytes in UTF-8, two UTF-16 units
        // The vaccinator's code where the refused line's 100th character falls inside the face.
        QStringList campos = CamposDe(lineaDosis(QStringLiteral("1001")));
        const qsizetype antes = campos.mid(0, 15).join(u',').size() + 1;
        campos[15] = QString(99 - antes, u'C') + cara + QStringLiteral("FIN");
        const QString enElCorte = campos[15];
        const QString cortada = campos.join(u',').left(99);
        struct Caso {
            const char* nombre;
            int campo;
            QString valor;
            const char* columna;
            QVariant esperado;
            QString rechazo = {};
        };
        const QList<Caso> casos{
            {"número con blancos", 4, QStringLiteral(" 12 "), "intValorEdad", 12},
            {"número con blanco no ASCII", 4, QStringLiteral("\u00A012"), "intValorEdad", 12},
            {"número en blanco", 4, QStringLiteral("  "), "intValorEdad", nulo},
            {"número fuera del entero", 4, QStringLiteral("40000"), "intValorEdad", QVariant()},
            {"número que no es", 4, QStringLiteral("1x"), "intValorEdad", QVariant()},
            {"real con fracción", 25, QStringLiteral(" 1500.25"), "dblValorProcedimiento", 1500.25},
            {"real en blanco", 25, QStringLiteral(" "), "dblValorProcedimiento", nulo},
            {"real infinito", 25, QStringLiteral("inf"), "dblValorProcedimiento", QVariant()},
            {"sí", 22, QStringLiteral("1"), "logAplic", true},
            {"no", 22, QStringLiteral(" 0"), "logAplic", false},
            {"ni sí ni no", 22, QStringLiteral("2"), "logAplic", QVariant()},
            {"texto con tildes", 14, QStringLiteral("ÑOÑO ÁLVAREZ"), "strNomVacunador", QStringLiteral("ÑOÑO ÁLVAREZ")},
            {"texto vacío", 14, QString(), "strNomVacunador", QStringLiteral("")},
            {"texto justo de ancho", 15, QStringLiteral("ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ"), "strCodVacunador",
             QStringLiteral("ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ")},
            {"texto de más", 15, QStringLiteral("1234567890123456"), "strCodVacunador", QVariant()},
            {"texto con control", 14, QStringLiteral("A\tB"), "strNomVacunador", QVariant()},
            {"cuatro bytes justo de ancho", 15, QStringLiteral("1234567890123") + cara, "strCodVacunador",
             QStringLiteral("1234567890123") + cara},
            {"cuatro bytes partidos por el ancho", 15, QStringLiteral("12345678901234") + cara, "strCodVacunador",
             QVariant()},
            {"cuatro bytes en el corte del rechazo", 15, enElCorte, "strCodVacunador", QVariant(), cortada},
            {"barra invertida", 14, QStringLiteral("A\\B"), "strNomVacunador", QStringLiteral("A\\B")},
            {"barras que parecen escapes", 14, QStringLiteral("\\N\\t\\\\x41 \\"), "strNomVacunador",
             QStringLiteral("\\N\\t\\\\x41 \\")},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QString::fromUtf8(c.nombre)))
                    << m << c.campo << c.valor << QString::fromUtf8(c.columna) << c.esperado << c.rechazo;
    }
    void escalonadoEnSitio()
    {
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(QString, columna);
        QFETCH(QVariant, esperado);
        QFETCH(QString, rechazo);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(registrada(QStringLiteral("1001")));
        QStringList campos = CamposDe(lineaDosis(QStringLiteral("1001")));
        campos[campo] = valor;
        const ResultadoImportacion r =
            ImportarLineas(DestinoDe(QStringLiteral("tblHistoria_Vac_import")), {campos.join(u',')});
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.rechazadas, esperado.isValid() ? 0 : 1);
        if (!rechazo.isEmpty())
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strRegistro FROM tbl_ErroresImportacion")).toString(),
                     rechazo);
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT ") + columna +
                                             QStringLiteral(" AS v FROM tblHistoria_Vac WHERE strNumDoc = '1001'"));
        QCOMPARE(f.has_value(), esperado.isValid());
        if (!f)
            return;
        QCOMPARE(f->esNulo(u"v"), esperado.isNull());
        if (esperado.isNull())
            return;
        switch (esperado.typeId()) {
        case QMetaType::Int: QCOMPARE(f->entero(u"v"), esperado.toLongLong()); break;
        case QMetaType::Double: QCOMPARE(f->real(u"v"), esperado.toDouble()); break;
        case QMetaType::Bool: QCOMPARE(f->logico(u"v"), esperado.toBool()); break;
        default: QCOMPARE(f->texto(u"v"), esperado.toString());
        }
    }

    // Doses through the window: the histories option, the results, then the
    // desktop compaction question last.
    void historiasPorVentana_data() { VK_DATOS_MOTORES(); }
    void historiasPorVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        QVERIFY(registrada(QStringLiteral("1001")));
        gMotorBD = QString(QLatin1Char(motor));
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("H057.txt"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(kIps1.toLatin1()) +
                    ",1001,CC,EPS001, , , , ,1,2013/03/05,P1,V1,D,1,LUZ, ,01,S1, , , ,B1, ,1, ,1500, , , , , , ,6,5, ,"
                    "\r\n");
        }
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(control<QRadioButton>(&w, "optUsrHis_1"), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(gTablaImpExp, QStringLiteral("tblHistoria_Vac_import"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Importación de historias"));
        QVERIFY(control<QWidget>(&w, "fraHis")->isVisible());
        QVERIFY(!control<QWidget>(&w, "fraReemplazoUsrs")->isVisible());
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        if (motor == kMotorEscritorio)
            mensajes.responder(Respuesta::Si);  // skip the compaction
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        QCOMPARE(dialogos.titulosVistos(), QStringList{QStringLiteral("Seleccione el archivo de historias ")});
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001' AND strFechaVacuna = "
                        "'2013/03/05'"),
                 1);
        QStringList textos = mensajes.textos();
        QVERIFY(textos.size() >= 2);
        QCOMPARE(textos.at(1), QStringLiteral("Registros en el archivo plano    -> 1\n \n"
                                              "Registros IMPORTADOS             -> 1\n \n"
                                              "Registros RECHAZADOS             -> 0"));
        QCOMPARE(textos.last().endsWith(QStringLiteral("¿ Desea OMITIRLO en este momento ?")), motor == kMotorEscritorio);
        QCOMPARE(gTablaImpExp, QStringLiteral("tblHistoria_Vac"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The compaction the desktop engine offers after a histories run, when the user
    // does not skip it, moves the window's own bar as a busy bar for as long as it
    // runs (the window is modal and may cover the main window's); the bar is down
    // under the question and under the box that says the file was compacted.
    void barraDeLaCompactacion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(datosBase());
        QVERIFY(registrada(QStringLiteral("1001")));
        gMotorBD = QStringLiteral("A");
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("H057.txt"));
        QVERIFY(escribirLineas(ruta, {lineaDosis(QStringLiteral("1001"))}));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(control<QRadioButton>(&w, "optUsrHis_1"), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(gTablaImpExp, QStringLiteral("tblHistoria_Vac_import"));
        const QString compactar = QStringLiteral("Se compactará su base de datos para eliminar espacios inutilizados.\n"
                                                 "Este proceso toma varios minutos.\n¿ Desea OMITIRLO en este momento ?");
        VigiaCompactacion vigia(control<QProgressBar>(&w, "ProgressBar1"), mensajes, compactar);
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        mensajes.responder(Respuesta::No);  // do not skip the compaction
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001'"), 1);
        const QStringList textos = mensajes.textos();
        QCOMPARE(textos.size(), 4);
        QCOMPARE(mensajes.vistos().at(1).titulo, QStringLiteral("Resultados importación"));
        QCOMPARE(textos[2], compactar);
        QCOMPARE(textos[3], QStringLiteral("La base de datos se compactó con éxito"));
        const QString falta = vigia.falta();
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // A fixed table of damaged files (fields missing or added, quotes, NUL and other
    // control bytes, overlong values, bad numbers, invalid UTF-8, mixed line ends):
    // every run ends whole or with nothing kept; every line gets one verdict, with a
    // reason of the fixed set, and a rejected line writes nothing but its rejected row.
    void archivosDanados_data() { VK_DATOS_MOTORES(); }
    void archivosDanados()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados mensajes;
        const QList<QPair<QString, QStringList>> semillas{
            {"tblLocalidades", {"057,01,05,01,001,0001,CENTRO,B,", "057,01,05,01,002,0007,NIQUIA, ,"}},
            {"tblPoblacion", {"O,057,01,05,01,001,2013,5,10,2,3,4,5,EPS000,1,", "A,057,01,05,01,001,2013,7,1,1,1,1,1,EPS001, ,"}},
            {"tblcaractmpio", {"057,01,05,01,001,10,20,5,", "057,01,05,01,002,11,21,6,"}},
        };
        const QStringList motivosValidos{QString::fromUtf8(kMotivoEstructura), QString::fromUtf8(kMotivoRelacion)};
        QRandomGenerator azar(20140306);
        const auto danar = [&](QByteArray l) {
            switch (azar.bounded(10)) {
            case 0: {  // a field less
                const int i = int(l.indexOf(','));
                if (i >= 0)
                    l.remove(i, 1);
                break;
            }
            case 1: l.insert(azar.bounded(int(l.size()) + 1), ','); break;  // a field more
            case 2: l.insert(azar.bounded(int(l.size()) + 1), '\0'); break;
            case 3: l.insert(azar.bounded(int(l.size()) + 1), QByteArray(300, 'X')); break;
            case 4: l.replace("10", "1x"); l.replace("20", "2.5e400"); break;  // bad numbers
            case 5: l.insert(azar.bounded(int(l.size()) + 1), "\"'"); break;
            case 6: l.insert(azar.bounded(int(l.size()) + 1), "\xC3"); break;  // invalid UTF-8
            case 7: l.insert(azar.bounded(int(l.size()) + 1), "\xEF\xBF\xBD\x01"); break;
            case 8: l = l.left(azar.bounded(int(l.size()) + 1)); break;  // cut short
            default: break;  // left whole
            }
            return l;
        };
        const QList<QByteArray> fines{"\r\n", "\n", "\r"};
        int enteras = 0, conRechazos = 0, cortas = 0;
        for (int vuelta = 0; vuelta < 60; ++vuelta) {
            const auto& semilla = semillas[vuelta % semillas.size()];
            QByteArray archivo;
            for (int k = 0; k < 6; ++k)
                archivo += danar(semilla.second[k % 2].toUtf8()) + fines[azar.bounded(3)];
            const QStringList lineas = LineasDe(DecodificarArchivo(archivo));
            const QStringList antes = instantaneas({semilla.first});
            const qint64 filasAntes = numero(QStringLiteral("SELECT COUNT(*) FROM ") + semilla.first);
            const ResultadoImportacion r = ImportarLineas(DestinoDe(semilla.first), lineas);
            const QString caso = QStringLiteral("vuelta %1: ").arg(vuelta) + QString::fromLatin1(archivo.toPercentEncoding());
            QVERIFY2(r.estado != Estado::Fallo, qPrintable(caso + QStringLiteral(" ") + Err().descripcion));
            if (r.estado == Estado::Estructura) {
                QVERIFY2(instantaneas({semilla.first}) == antes, qPrintable(caso));
                ++cortas;
                continue;
            }
            ++enteras;
            conRechazos += r.rechazadas > 0 ? 1 : 0;
            QVERIFY2(r.leidas == lineas.size(), qPrintable(caso));
            QVERIFY2(r.leidas == r.nuevas + r.reemplazadas + r.omitidas + r.rechazadas, qPrintable(caso));
            QVERIFY2(numero(QStringLiteral("SELECT COUNT(*) FROM ") + semilla.first) == filasAntes + r.nuevas,
                     qPrintable(caso));
            for (const QString& m : motivos())
                QVERIFY2(motivosValidos.contains(m), qPrintable(caso + QStringLiteral(" ") + m));
        }
        // The table reaches both ends and the lines in between.
        QVERIFY2(enteras >= 10 && conRechazos >= 5 && cortas >= 10,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(enteras).arg(conRechazos).arg(cortas)));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A failure in any step after the lines are staged, or at the removal of the
    // staged rows, rolls the whole run back: every table as before, nothing said
    // while the transaction was open, no notice of the undone work, and the failing
    // step's own location for the window's report.
    void falloPasos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("corrida");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");  // INSERT, DELETE, or the column an UPDATE writes
        QTest::addColumn<QString>("ubicacion");
        const QString run = QStringLiteral("frmImpusuarios(cmdImport_click)");
        const QList<std::tuple<const char*, const char*, const char*, const char*, QString>> casos{
            {"etiquetado de personas", "personas", "tblUsuarios_import", "strGUI", run},
            {"fechas malas", "fechas", "tbl_ErroresImportacion", "INSERT", "ModImportacion(borrarfechmalas)"},
            {"edades", "personas", "tbl_Edades", "INSERT", "ModUsrVacunacion(ActualizarEdades)"},
            {"embarazos", "personas", "tblUsuarios_import", "logEmbarazada", "ModUsrVacunacion(ActualizarEmbarazos)"},
            {"paso de personas", "personas", "tblUsuarios", "INSERT", "ModImportacion(ActualizartblUsuarios)"},
            {"borrado de personas escalonadas", "personas", "tblUsuarios_import", "DELETE", run},
            {"etiquetado de dosis", "dosis", "tblHistoria_Vac_import", "strGUI", run},
            {"paso de dosis", "dosis", "tblHistoria_Vac", "INSERT", "ModImportacion(Insertar_Historias)"},
            {"borrado de dosis escalonadas", "dosis", "tblHistoria_Vac_import", "DELETE",
             "ModImportacion(Insertar_Historias)"},
            {"paso de resumen", "resumen", "tblResumenVacXVac", "INSERT", "ModImportacion(Insertar_Resumenes)"},
            {"borrado de resumen escalonado", "resumen", "tblResumenVacXVac_import", "DELETE", run},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, corrida, tabla, op, u] : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QString::fromUtf8(n)))
                    << m << QString::fromUtf8(corrida) << QString::fromUtf8(tabla) << QString::fromUtf8(op) << u;
    }
    void falloPasos()
    {
        QFETCH(QString, corrida);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QFETCH(QString, ubicacion);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        QVERIFY(registrada(QStringLiteral("1001")));
        // Rows already there: another user's staged ones and an earlier rejected line.
        QVERIFY(persona(QStringLiteral("LUIS"), QStringLiteral("900")));
        QVERIFY(dosis(QStringLiteral("LUIS"), QStringLiteral("900")));
        QVERIFY(resumenDosis(QStringLiteral("LUIS")));
        QVERIFY(fijar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, strGUI) VALUES ('x', 'y', "
                      "'ANA')"));
        // The tagging only has work when a row is staged without a tag.
        if (operacion == QLatin1String("strGUI")) {
            if (corrida == QLatin1String("personas"))
                QVERIFY(persona(QString(), QStringLiteral("77")));
            else
                QVERIFY(dosis(QString(), QStringLiteral("1001"), {{"intValorApli", 2}}));
        }
        const bool columna = operacion != QLatin1String("INSERT") && operacion != QLatin1String("DELETE");
        QVERIFY(columna ? fallarAlEscribir(tabla, operacion) : fallarEn(tabla, operacion));

        QString destino;
        QStringList lineas;
        OpcionesImportacion o;
        if (corrida == QLatin1String("personas")) {
            destino = QStringLiteral("tblUsuarios_import");
            lineas << lineaPersona(QStringLiteral("2001"), QStringLiteral("1990/01/05"), kEmbarazoCumplido)
                   << lineaPersona(QStringLiteral("2002"));
        } else if (corrida == QLatin1String("fechas")) {
            destino = QStringLiteral("tblUsuarios_import");
            lineas << lineaPersona(QStringLiteral("2001")) << lineaPersona(QStringLiteral("2002"), "05/01/2010");
        } else if (corrida == QLatin1String("dosis")) {
            destino = QStringLiteral("tblHistoria_Vac_import");
            lineas << lineaDosis(QStringLiteral("1001"));
        } else {
            destino = QStringLiteral("tblResumenVacXVac_import");
            lineas << lineaResumen({}) << lineaResumen({{"intNumApli", 2}});
            o.ano = 2013;
            o.mes = 12;
        }
        const QStringList tablas{"tblUsuarios", "tblUsuarios_import", "tblHistoria_Vac", "tblHistoria_Vac_import",
                                 "tblResumenVacXVac", "tblResumenVacXVac_import", "tbl_ErroresImportacion",
                                 "tblTransacciones_Usrs", "tbl_Edades"};
        const QStringList antes = instantaneas(tablas);
        MensajesGuionados mensajes;
        VentanaGrabada ventana;
        const ResultadoImportacion r = ImportarLineas(DestinoDe(destino), lineas, o, &ventana);
        QCOMPARE(r.estado, Estado::Fallo);
        QCOMPARE(r.ubicacion, ubicacion);
        QVERIFY2(Err().descripcion.contains(QStringLiteral("fallo provocado")), qPrintable(Err().descripcion));
        QVERIFY(r.avisos.isEmpty());
        QCOMPARE(instantaneas(tablas), antes);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(" / ")));
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }

    // The window after a failed step: the step's report once, then the run's failure; no results.
    void falloPasoEnVentana_data() { VK_DATOS_MOTORES(); }
    void falloPasoEnVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        gMotorBD = QString(QLatin1Char(motor));
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("U05705001.txt"));
        QVERIFY(escribirLineas(ruta, {lineaPersona(QStringLiteral("2001"), QStringLiteral("1990/01/05"), kEmbarazoCumplido),
                                      lineaPersona(QStringLiteral("2002"), "05/01/2010")}));
        QVERIFY(fallarAlEscribir(QStringLiteral("tblUsuarios_import"), QStringLiteral("logEmbarazada")));
        const QStringList antes = instantaneas({"tblUsuarios", "tblUsuarios_import", "tbl_ErroresImportacion"});
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        frmImpusuarios w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString titulo = w.windowTitle();
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        const QStringList textos = mensajes.textos();
        QCOMPARE(textos.size(), 3);
        QVERIFY2(textos.at(1).startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(ActualizarEmbarazos)\n[ ")),
                 qPrintable(textos.at(1)));
        QVERIFY(textos.at(1).contains(QStringLiteral("fallo provocado")));
        QCOMPARE(textos.at(2), QStringLiteral("El proceso de importación NO fue realizado exitosamente. Intente de nuevo."));
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(instantaneas({"tblUsuarios", "tblUsuarios_import", "tbl_ErroresImportacion"}), antes);
        QCOMPARE(w.windowTitle(), titulo);

        // Without the failure the same file confirms, and only then come the dates'
        // and the ages' notices, in order, before the results.
        QVERIFY(fijar(QStringLiteral("DROP TRIGGER vk_fallo_tblusuarios_import_logembarazada") +
                      (gConexion.esServidor() ? QStringLiteral(" ON tblUsuarios_import") : QString())));
        mensajes.limpiar();
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        establecerPresentadorRechazados([](QDialog&) {});
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        establecerPresentadorRechazados({});
        QCOMPARE(mensajes.textos().mid(1, 2),
                 (QStringList{ModImportacion::MensajeFechasMalas(1), QStringLiteral("Actualización de edades exitosa")}));
        QCOMPARE(mensajes.vistos().at(2).icono, Icono::Informacion);
        QCOMPARE(mensajes.vistos().at(3).titulo, QStringLiteral("Resultados importación"));
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '2001'"), 1);
    }

    // A failed after-step rolls the whole run back.
    void falloDespues_data() { VK_DATOS_MOTORES(); }
    void falloDespues()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        QVERIFY(fallarEn(QStringLiteral("tblUsuarios"), QStringLiteral("INSERT")));
        MensajesGuionados mensajes;
        const QStringList tablas{"tblUsuarios", "tblUsuarios_import", "tbl_ErroresImportacion", "tblTransacciones_Usrs"};
        const QStringList antes = instantaneas(tablas);
        const ResultadoImportacion r = ImportarLineas(
            DestinoDe(QStringLiteral("tblUsuarios")),
            {"1001,CC,1,ANA, ,PEREZ, ,057,01,05,01,001, , ,U,EPS001,2010/01/05,1,3,F,0, , ,2013/01/01,2013/01/02, , ,"
             "C1,1,6,5, , , ,"});
        QCOMPARE(r.estado, Estado::Fallo);
        QVERIFY(!r.ubicacion.isEmpty());
        QCOMPARE(instantaneas(tablas), antes);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // Whatever the window shows for its kind of file, its bar has its room: shown as
    // the run shows it, it clips none of the options and sentences above it, and once
    // hidden the window is the size it was.
    void lugarDeLaBarra()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados mensajes;
        struct Caso {
            const char* tabla;
            const char* titulo;
            QString frase;
            const char* opcion;  // clicked once the window shows
        };
        const QString personas = QStringLiteral(
            "Este proceso realiza una transferencia de información de un archivo texto o plano que contenga USUARIOS.");
        const QList<Caso> casos{
            {"tblUsuarios_import", "Importación de usuarios", personas, nullptr},
            {"tblUsuarios_import", "Importación de usuarios", personas, "optUsrHis_1"},
            {"tblUsuarios_import", "Importación de usuarios", QString(), "optReemplazar_2"},
            {"tblResumenVacXVac_import", "Importación de resúmenes mensuales", QString(), "optImportar_3"},
            {"tblLocalidades", "Importación de localidades", QString(), nullptr},
        };
        for (const Caso& c : casos) {
            establecerPresentadorImportacion([&](QDialog& d) {
                auto& w = static_cast<frmImpusuarios&>(d);
                d.show();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                if (c.opcion) {
                    auto* o = control<QRadioButton>(&d, QString::fromLatin1(c.opcion));
                    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
                    QVERIFY(o->isChecked());
                }
                QTest::qWait(20);
                QVERIFY2(controlesApretados(&d).isEmpty(), qPrintable(controlesApretados(&d).join(u'\n')));
                const QSize antes = d.size();
                auto* barra = control<QProgressBar>(&d, "ProgressBar1");
                informarSinCuenta(w.avanceBarra());
                QVERIFY(barra->isVisible());
                QTest::qWait(20);
                const QStringList apretados = controlesApretados(&d);
                QVERIFY2(apretados.isEmpty(), qPrintable(QString::fromLatin1(c.tabla) + u'\n' + apretados.join(u'\n')));
                barra->setVisible(false);  // as the run's end leaves it
                QTRY_COMPARE(d.size(), antes);
            });
            abrirImportacion(nullptr, QString::fromLatin1(c.tabla), QString::fromUtf8(c.titulo), c.frase);
        }
        establecerPresentadorImportacion({});
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The caption and the bar through a persons run as the window gets them: the
    // ages and the pregnancies count their dates on the bar; the dates' check, the
    // gathering of each step's dates, the update that stores the ages and the
    // checks and the move at the end have no count, and the bar moves without one
    // (it changes before the caption does).
    void barraDeLosPasos()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        VentanaGrabada v;
        const ResultadoImportacion r =
            ImportarLineas(DestinoDe(QStringLiteral("tblUsuarios_import")),
                           {lineaPersona(QStringLiteral("2001"), QStringLiteral("1990/01/05"), kEmbarazoCumplido),
                            lineaPersona(QStringLiteral("2002"))},
                           {}, &v);
        QCOMPARE(r.estado, Estado::Hecho);
        QCOMPARE(r.importadas(), 2);
        QCOMPARE(v.pasos, (QStringList{" Leyendo el registro # 2", "[sin cuenta]", "Actualizando edades y embarazos...",
                                       "[sin cuenta]", "[0 de 2]", "[1 de 2]", "[2 de 2]", "[sin cuenta]", "[2 de 2]",
                                       "[sin cuenta]", "[0 de 1]", "[1 de 1]", "[1 de 1]", "[sin cuenta]",
                                       "Actualizando información..."}));
    }

    // A persons file through the window opened as the vaccination window opens it,
    // from the keyboard: while the run shows its bar nothing of the window is clipped;
    // the checks and the move at the end show it moving without a count, never
    // hidden and never standing at the last count; and the window ends the size it
    // began. (The counts a run this small shows in passing: barraPasoAPaso.)
    void barraEnLaCorrida()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        gMotorBD = QStringLiteral("A");
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("U057.txt"));
        QVERIFY(escribirLineas(ruta, {lineaPersona(QStringLiteral("2001"), QStringLiteral("1990/01/05"), kEmbarazoCumplido),
                                      lineaPersona(QStringLiteral("2002"))}));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        bool presentada = false;
        establecerPresentadorImportacion([&](QDialog& d) {
            presentada = true;
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto* barra = control<QProgressBar>(&d, "ProgressBar1");
            VigiaBarra vigia(barra);
            const QSize antes = d.size();
            dialogos.responderRuta(ruta);
            mensajes.responder(Respuesta::Si);
            atajo(&d, control<QPushButton>(&d, "cmdImport"));
            QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("Resultados importación"));
            QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc IN ('2001', '2002')"), 2);
            QVERIFY(!vigia.pinturas.isEmpty());
            // A step's caption comes after what the step reported before it; a caption
            // may give way to the next one before the window shows it, the last one never.
            const QString informacion = QStringLiteral("Actualizando información...");
            const auto enLaTransferencia =
                std::find_if(vigia.titulos.cbegin(), vigia.titulos.cend(),
                             [&](const PinturaBarra& p) { return p.titulo == informacion; });
            QVERIFY(enLaTransferencia != vigia.titulos.cend());
            QVERIFY2(enLaTransferencia->visible && enLaTransferencia->ocupada(),
                     qPrintable(QStringLiteral("%1..%2").arg(enLaTransferencia->minimo).arg(enLaTransferencia->maximo)));
            for (const PinturaBarra& p : vigia.pinturas) {
                QVERIFY2(p.apretados.isEmpty(), qPrintable(p.titulo + u'\n' + p.apretados.join(u'\n')));
                if (p.titulo == informacion)
                    QVERIFY2(p.ocupada(), "la transferencia mostró una cuenta");
            }
            QVERIFY(vigia.pinturas.last().ocupada());
            QVERIFY(!barra->isVisible());
            QCOMPARE(d.windowTitle(), QStringLiteral("Importación de usuarios"));
            QTRY_COMPARE(d.size(), antes);
        });
        abrirImportacion(nullptr, QStringLiteral("tblUsuarios_import"), QStringLiteral("Importación de usuarios"),
                         QStringLiteral("Este proceso realiza una transferencia de información de un archivo texto o "
                                        "plano que contenga USUARIOS."));
        establecerPresentadorImportacion({});
        QVERIFY(presentada);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // The bar of a persons run as the window paints it, step by step, on both
    // engines: moving without a count while the dates are checked and each step
    // gathers its dates, the count of the ages' and the pregnancies' dates, moving
    // again while the ages are stored and again through the checks and the move at
    // the end; each count shows again after a stage without one.
    void barraPasoAPaso_data() { VK_DATOS_MOTORES(); }
    void barraPasoAPaso()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        gMotorBD = QString(QLatin1Char(motor));
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("U057.txt"));
        QVERIFY(escribirLineas(ruta, {lineaPersona(QStringLiteral("2001"), QStringLiteral("1990/01/05"), kEmbarazoCumplido),
                                      lineaPersona(QStringLiteral("2002"))}));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        ImportacionPasoAPaso w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        atajo(&w, control<QPushButton>(&w, "cmdImport"));
        QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("Resultados importación"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc IN ('2001', '2002')"), 2);
        QVERIFY2(w.sinPintar.isEmpty(), qPrintable(w.sinPintar.join(u' ')));
        QCOMPARE(w.pinturas.vistas(), (QStringList{"sin cuenta", "0 de 2", "1 de 2", "2 de 2", "sin cuenta", "2 de 2",
                                                  "sin cuenta", "0 de 1", "1 de 1", "sin cuenta"}));
        QVERIFY(!control<QProgressBar>(&w, "ProgressBar1")->isVisible());
    }
};

QTEST_MAIN(TstImportacionTablas)
#include "tst_importacion_tablas.moc"
