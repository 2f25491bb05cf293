// The rows the person-list reports print, on both engines: the selection the
// settings build runs against a small registry of persons of every age unit.
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "reportes/ControlReporte.h"

#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

bool persona(const char* tipo, const char* doc, const char* nombre, const char* sexo, int edad, const char* unidad,
             const char* depto, bool activo, bool embarazada = false, int meses = 0)
{
    const bool antioquia = QByteArray(depto) == "05";
    return sql(QStringLiteral("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strNombre1, strApellido1, strSexo, "
                              "intValorEdad, strUnidadMediEdad, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strZona, logUsrActivo, logEmbarazada, intMesesEmb, dtmFecNac) "
                              "VALUES (?, ?, ?, 'PRUEBA', ?, ?, ?, '057', ?, ?, '01', '001', 'U', ?, ?, ?, '2012/01/01')"),
               {tipo, doc, nombre, sexo, edad, unidad, antioquia ? "01" : "02", depto, activo, embarazada, meses});
}

bool registro()
{
    return persona("RC", "1001", "ANA", "F", 6, "2", "05", true) && persona("RC", "1002", "BETO", "M", 1, "1", "05", true) &&
           persona("TI", "1003", "CARLA", "F", 3, "1", "05", true) &&
           persona("TI", "1004", "DIANA", "F", 25, "1", "05", true, true, 5) &&
           persona("TI", "1005", "ELENA", "F", 30, "1", "05", false, true, 7) &&
           persona("RC", "1006", "FIDEL", "M", 10, "3", "08", true);
}

// The document numbers the report prints, in order.
QStringList documentos(ControlReporte& c)
{
    bool ok = false;
    const QString t = c.texto(&ok);
    if (!ok)
        qWarning("%s", qPrintable(Err().descripcion));
    QStringList l;
    const QRegularExpression re(QStringLiteral("\\b(100[1-6])\\b"));
    for (auto it = re.globalMatch(t); it.hasNext();)
        l << it.next().captured(1);
    return l;
}

PeticionReporte peticion(int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA");
    p.activos = 0;
    return p;
}

GrupoEdadElegido grupo(const char* codigo, int ini, const char* ui, int fin, const char* uf)
{
    GrupoEdadElegido g;
    g.codigo = QString::fromLatin1(codigo);
    g.nombre = g.codigo;
    g.edadIni = ini;
    g.edadFin = fin;
    g.unidadIni = QString::fromLatin1(ui);
    g.unidadFin = QString::fromLatin1(uf);
    g.sexo = QStringLiteral("A");
    g.embarazo = QStringLiteral("A");
    return g;
}

}  // namespace

class TstFilasReportes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void personas_data() { VK_DATOS_MOTORES(); }
    void personas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registro());
        MensajesGuionados mensajes;
        ControlReporte c;
        auto correr = [&](const PeticionReporte& p) {
            if (!ajustarReporte(p, c))
                return QStringList{QStringLiteral("sin ajustes")};
            c.fijarUsuario(p.usuario);
            return documentos(c);
        };
        // the persons under one year: months or days, whatever the group's row holds
        PeticionReporte p = peticion(15);
        p.grupoEdad = grupo("0000", 0, "2", 11, "2");
        QCOMPARE(correr(p), (QStringList{"1001", "1006"}));
        // a group across units: 6 months to 2 years
        p.grupoEdad = grupo("G001", 6, "2", 2, "1");
        QCOMPARE(correr(p), (QStringList{"1001", "1002"}));
        // a department with its region; the inactive person left out
        p = peticion(15);
        p.region = QStringLiteral("01");
        p.depto = QStringLiteral("05");
        p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        QCOMPARE(correr(p), (QStringList{"1001", "1002", "1003", "1004"}));
        // the inactive persons
        p = peticion(111);
        p.activos = 1;
        QCOMPARE(correr(p), QStringList{"1005"});
        // pregnant women: active, and with the months typed
        p = peticion(18);
        QCOMPARE(correr(p), QStringList{"1004"});
        QVERIFY(mensajes.vistos().isEmpty());
        p.mesesEmb = QStringLiteral("7");
        QCOMPARE(correr(p), QStringList());
        QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});
    }
};

QTEST_MAIN(TstFilasReportes)
#include "tst_filas_reportes.moc"
