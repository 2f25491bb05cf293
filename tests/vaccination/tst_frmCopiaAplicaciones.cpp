// The copy-applications window on both engines: the individual layout that cannot
// be switched, the lists of paired vaccines, the checks of the start button by mouse,
// shortcut and Enter, the confirmation, and the individual and mass runs it starts.
#include "BaseDatosPrueba.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmCopiaAplicaciones.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kConfirmar = QStringLiteral(
    "Se copiarán las aplicaciones de la vacuna origen a la vacuna destino, \nPara complementar los esquemas "
    "adecuados.\n\nEs un proceso que puede tardar varios minutos.\n\n¿ Está seguro de realizarlo en este momento ?");
const QString kExitoCopia = QStringLiteral("Copia de aplicaciones realizada exitosamente");
const QString kCompactar = QStringLiteral("Se recomienda compactar la base de datos en este momento");

bool aplicacion(const QString& numDoc, const QString& vacuna, const QString& tipo, int numero, const QString& fecha)
{
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strFechaVacuna,"
                                " strCodVacuna, strCodTipoApli, intValorApli, logAplic) VALUES (?, ?, 'RC', ?, ?, ?, ?, ?)"),
                 {kIps, numDoc, fecha, vacuna, tipo, numero, true});
}

bool par(const QString& origen, const QString& destino)
{
    return fijar(QStringLiteral("INSERT INTO tblVacXVac (strCodVacOrigen, strCodVacDestino) VALUES (?, ?)"),
                 {origen, destino});
}

// Destinations HEXAVALENTE (origins PENTAVALENTE and two vaccines named POLIO) and
// TD ADULTO (origin TOXOIDE); the hexavalent's age groups; persons RC 1001 and 1002.
bool base()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gSuperUsuario = false;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    return instituciones() && vacunaConCuentas("VHEX", "HEXAVALENTE", 3, 0, 0) &&
           vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 0, 0) && vacunaConCuentas("VPO1", "POLIO", 3, 0, 0) &&
           vacunaConCuentas("VPO2", "POLIO", 3, 0, 0) && vacunaConCuentas("VTDA", "TD ADULTO", 2, 0, 0) &&
           vacunaConCuentas("VTOX", "TOXOIDE", 2, 0, 0) && vacunaConCuentas("VSOLA", "SOLA", 1, 0, 0) &&
           par("VPEN", "VHEX") && par("VPO1", "VHEX") && par("VPO2", "VHEX") && par("VTOX", "VTDA") &&
           grupoEdad("GA", "MENORES DE 5 AÑOS", 0, 5, "A", "A", "A") && grupoEdad("GB", "ADULTOS", 18, 99, "A", "A", "A") &&
           grupoEdad("GC", "SIN PROPOSITO", 0, 99, "A", "A", "A") && grupoVacuna("VHEX", "GA", false, true) &&
           grupoVacuna("VHEX", "GB", false, true) && grupoVacuna("VHEX", "GC", true, false) &&
           personaRegistro("RC", "1001", "2024/01/10", "F", "2", 5) &&
           personaRegistro("RC", "1002", "1990/01/10", "F", "2", 5) &&
           fijar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = ?, strUnidadMediEdad = '1' WHERE strNumDoc = ?"),
                 {1, "1001"}) &&
           fijar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = ?, strUnidadMediEdad = '1' WHERE strNumDoc = ?"),
                 {35, "1002"});
}

PacienteActual ana()
{
    PacienteActual p;
    p.gCodTipoId = QStringLiteral("RC");
    p.txtDocIdentidad = QStringLiteral("1001");
    p.txtNombre1 = QStringLiteral("ANA");
    p.txtNombre2 = QStringLiteral("MARIA");
    p.txtApellido1 = QStringLiteral("PEREZ");
    p.txtApellido2 = QStringLiteral("GOMEZ");
    return p;
}

QStringList items(QComboBox* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->itemText(i);
    return t;
}

QStringList destinoDe(const QString& numDoc)
{
    QStringList l;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strCodVacuna = 'VHEX'"
                            " AND strNumDoc = ? ORDER BY strCodTipoApli, intValorApli"),
             {numDoc}))
        l << f.texto(u"strCodTipoApli") + QString::number(f.entero(u"intValorApli"));
    return l;
}

// Answers the script's questions and, the moment the confirmation is asked, turns
// the window to the other kind of copy, as nothing of the program may: what was
// chosen when Start was pressed must still decide the count and the run.
class CambiaAlConfirmar : public MensajesGuionados {
public:
    QRadioButton* otra = nullptr;
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override
    {
        if (texto == kConfirmar && otra)
            otra->setChecked(true);
        return MensajesGuionados::mostrar(texto, icono, botones, titulo);
    }
};

// Chooses a list's item the way a user does from the keyboard.
void elegirConTeclado(QComboBox* lista, const QString& texto)
{
    lista->setFocus();
    const int i = lista->findText(texto);
    QVERIFY(i >= 0);
    lista->setCurrentIndex(i);
}

}  // namespace

class TstFrmCopiaAplicaciones : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { gConexion.cerrar(); }

    // As the vaccination window opens it: the person's line, "Individual" fixed, no
    // age groups; the lists of paired vaccines, each name once, in order.
    void individual_data() { VK_DATOS_MOTORES(); }
    void individual()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        const PacienteActual p = ana();
        MensajesGuionados msj;
        frmCopiaAplicaciones w(nullptr, &p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Copiar aplicaciones"));
        QCOMPARE(control<QLineEdit>(&w, "txtNom")->text(), QStringLiteral("RC-1001 - ANA MARIA PEREZ GOMEZ"));
        auto* individual = control<QRadioButton>(&w, "optOpcion_0");
        auto* masiva = control<QRadioButton>(&w, "optOpcion_1");
        QVERIFY(individual->isChecked());
        QVERIFY(!individual->isEnabled() && !masiva->isEnabled());
        QTest::mouseClick(masiva, Qt::LeftButton);
        QVERIFY(individual->isChecked());
        QVERIFY(!w.masiva());
        QVERIFY(!control<QComboBox>(&w, "cmbGrupoEdad")->isVisible());
        QVERIFY(!control<QLabel>(&w, "lblGrupoEdad")->isVisible());
        auto* destino = control<QComboBox>(&w, "cmbVacDestino");
        auto* origen = control<QComboBox>(&w, "cmbVacOrigen");
        QCOMPARE(items(destino), QStringList({"HEXAVALENTE", "TD ADULTO"}));
        QCOMPARE(destino->currentIndex(), -1);
        elegirConTeclado(destino, "HEXAVALENTE");
        QCOMPARE(items(origen), QStringList({"PENTAVALENTE", "POLIO"}));
        elegirConTeclado(origen, "PENTAVALENTE");
        // Another destination empties the origins: the start then asks for the origin.
        elegirConTeclado(destino, "TD ADULTO");
        QCOMPARE(items(origen), QStringList{"TOXOIDE"});
        QCOMPARE(origen->currentIndex(), -1);
        atajo(&w, Qt::Key_I);
        QCOMPARE(msj.textos(), QStringList{"Debe seleccionar la vacuna origen"});
        QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        QVERIFY(msj.sinRespuesta().isEmpty());
    }

    // The checks and answers of the start button, then the individual run, by Enter.
    void iniciar_data() { VK_DATOS_MOTORES(); }
    void iniciar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        QVERIFY(aplicacion("1001", "VPEN", "D", 1, "2024/03/10"));
        QVERIFY(aplicacion("1001", "VPEN", "D", 2, "2024/05/10"));
        QVERIFY(aplicacion("1002", "VPEN", "D", 1, "2024/03/11"));
        const PacienteActual p = ana();
        MensajesGuionados msj;
        frmCopiaAplicaciones w(nullptr, &p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* destino = control<QComboBox>(&w, "cmbVacDestino");
        auto* origen = control<QComboBox>(&w, "cmbVacOrigen");
        // Nothing chosen.
        destino->setFocus();
        enter(&w);
        QCOMPARE(msj.textos(), QStringList{"Debe seleccionar la vacuna destino"});
        QCOMPARE(QApplication::focusWidget(), destino);
        // The person has nothing of POLIO.
        msj.limpiar();
        elegirConTeclado(destino, "HEXAVALENTE");
        elegirConTeclado(origen, "POLIO");
        msj.responder(Respuesta::Si);
        enter(&w);
        QCOMPARE(msj.textos(), QStringList({kConfirmar, "Este usuario no tiene registros de la vacuna origen"}));
        QCOMPARE(msj.vistos().first().titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(msj.vistos().first().botones, Botones::SiNo);
        // No to the question: nothing is counted or copied.
        msj.limpiar();
        elegirConTeclado(origen, "PENTAVALENTE");
        msj.responder(Respuesta::No);
        enter(&w);
        QCOMPARE(msj.textos(), QStringList{kConfirmar});
        QVERIFY(destinoDe("1001").isEmpty());
        // Yes: the person's applications, and nobody else's, go in.
        msj.limpiar();
        msj.responder(Respuesta::Si);
        enter(&w);
        QCOMPARE(msj.textos(), QStringList({kConfirmar, kExitoCopia, kCompactar}));
        QCOMPARE(destinoDe("1001"), QStringList({"D1", "D2"}));
        QVERIFY(destinoDe("1002").isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Copia de Aplicaciones"));
        // The window stays open for another copy.
        QVERIFY(w.isVisible());
        QCOMPARE(destino->currentText(), QStringLiteral("HEXAVALENTE"));
        QVERIFY(msj.sinRespuesta().isEmpty());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The kind of copy is read once, when Start is pressed: the count and the run
    // (on the long job's worker) keep it, whatever the window shows afterwards.
    void clasePorElInicio_data() { VK_DATOS_MOTORES(); }
    void clasePorElInicio()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        QVERIFY(aplicacion("1001", "VPEN", "D", 1, "2024/03/10"));
        QVERIFY(aplicacion("1002", "VPEN", "D", 1, "2024/03/11"));
        const PacienteActual p = ana();
        CambiaAlConfirmar msj;
        frmCopiaAplicaciones w(nullptr, &p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        msj.otra = control<QRadioButton>(&w, "optOpcion_1");
        elegirConTeclado(control<QComboBox>(&w, "cmbVacDestino"), "HEXAVALENTE");
        elegirConTeclado(control<QComboBox>(&w, "cmbVacOrigen"), "PENTAVALENTE");
        msj.responder(Respuesta::Si);
        atajo(&w, Qt::Key_I);
        QVERIFY(w.masiva());  // the window did change meanwhile
        QCOMPARE(msj.textos(), QStringList({kConfirmar, kExitoCopia, kCompactar}));
        QCOMPARE(destinoDe("1001"), QStringList{"D1"});
        QVERIFY(destinoDe("1002").isEmpty());
        QVERIFY(msj.sinRespuesta().isEmpty());
    }

    // Prepared as the main window prepares it: everybody, optionally of one age group
    // of the destination (those marked for other purposes only).
    void masiva_data() { VK_DATOS_MOTORES(); }
    void masiva()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        QVERIFY(aplicacion("1001", "VPEN", "D", 1, "2024/03/10"));
        QVERIFY(aplicacion("1002", "VPEN", "D", 1, "2024/03/11"));
        MensajesGuionados msj;
        frmCopiaAplicaciones w;
        control<QLabel>(&w, "lblGrupoEdad")->show();
        control<QComboBox>(&w, "cmbGrupoEdad")->show();
        control<QRadioButton>(&w, "optOpcion_1")->setChecked(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.masiva());
        QVERIFY(!control<QGroupBox>(&w, "fraUsr")->isVisible());
        auto* destino = control<QComboBox>(&w, "cmbVacDestino");
        auto* origen = control<QComboBox>(&w, "cmbVacOrigen");
        auto* grupo = control<QComboBox>(&w, "cmbGrupoEdad");
        elegirConTeclado(destino, "HEXAVALENTE");
        QCOMPARE(grupo->count(), 0);
        // Nobody has POLIO.
        elegirConTeclado(origen, "POLIO");
        QCOMPARE(items(grupo), QStringList({"ADULTOS", "MENORES DE 5 AÑOS"}));
        msj.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdIniciar"));
        QCOMPARE(msj.textos(), QStringList({kConfirmar, "No existen usuarios con registros de la vacuna origen"}));
        // The children's group: only the one-year-old.
        msj.limpiar();
        elegirConTeclado(origen, "PENTAVALENTE");
        elegirConTeclado(grupo, "MENORES DE 5 AÑOS");
        msj.responder(Respuesta::Si);
        atajo(&w, Qt::Key_I);
        QCOMPARE(msj.textos(), QStringList({kConfirmar, kExitoCopia, kCompactar}));
        QCOMPARE(destinoDe("1001"), QStringList{"D1"});
        QVERIFY(destinoDe("1002").isEmpty());
        // A new origin empties the group: the next run restricts nothing.
        msj.limpiar();
        elegirConTeclado(origen, "POLIO");
        elegirConTeclado(origen, "PENTAVALENTE");
        QCOMPARE(grupo->currentIndex(), -1);
        msj.responder(Respuesta::Si);
        atajo(&w, Qt::Key_I);
        QCOMPARE(msj.textos(), QStringList({kConfirmar, kExitoCopia, kCompactar}));
        QCOMPARE(destinoDe("1002"), QStringList{"D1"});
        QVERIFY(msj.sinRespuesta().isEmpty());
    }
};

QTEST_MAIN(TstFrmCopiaAplicaciones)
#include "tst_frmCopiaAplicaciones.moc"
