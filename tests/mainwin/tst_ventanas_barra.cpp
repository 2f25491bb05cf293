// The windows that show a progress bar, a busy bar or a progress caption while a
// job runs: each one, run as a user runs it on both engines, is the same size and
// has its buttons in the same place before the bar shows, every time the bar is
// painted during the run, when each message of the run comes (after the texts its
// end sets, when it sets them before its messages), and once the run is over, the
// bar hidden again and the window's closing text in place; and nothing of it is
// clipped while the bar shows.
#include "../exchange/FixturaAnexo2.h"
#include "../maintenance/FixturaHomologacion.h"
#include "../supplies/FixturaKardex.h"
#include "BaseDatosPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmActualiEdadesEsquemas.h"
#include "frmBuscarUsr.h"
#include "frmCambiarDatosAdmin.h"
#include "frmDepurarInfo.h"
#include "frmExportacion.h"
#include "frmExportarAnexo2.h"
#include "frmImportarAnexo2.h"
#include "frmImpusuarios.h"
#include "frmRecalcularKardex.h"

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// The window's size and where each of its shown buttons is, in the window.
struct Disposicion {
    QSize ventana;
    QMap<QString, QRect> botones;
};

Disposicion disposicion(QWidget* ventana)
{
    Disposicion d{ventana->size(), {}};
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        if (b->isVisibleTo(ventana))
            d.botones.insert(b->objectName(), QRect(b->mapTo(ventana, QPoint(0, 0)), b->size()));
    return d;
}

QString describir(const Disposicion& d)
{
    QStringList partes{QStringLiteral("ventana %1x%2").arg(d.ventana.width()).arg(d.ventana.height())};
    for (auto it = d.botones.cbegin(); it != d.botones.cend(); ++it)
        partes << QStringLiteral("%1 en (%2,%3) %4x%5")
                      .arg(it.key())
                      .arg(it->x())
                      .arg(it->y())
                      .arg(it->width())
                      .arg(it->height());
    return partes.join(QStringLiteral("; "));
}

// Each time one of the window's progress controls is painted while it shows (during
// a long job the window thread paints it between the job's reports), the window's
// layout then and the controls clipped.
class VigiaDisposicion : public QObject {
public:
    VigiaDisposicion(QWidget* ventana, const QList<QWidget*>& controles) : ventana_(ventana)
    {
        for (QWidget* c : controles) {
            c->installEventFilter(this);
            pinturas.insert(c->objectName(), 0);
        }
    }
    QMap<QString, int> pinturas;
    QStringList durante;
    QStringList apretados;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* control = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Paint && control->isVisible()) {
            ++pinturas[control->objectName()];
            durante << describir(disposicion(ventana_));
            apretados << controlesApretados(ventana_);
        }
        return false;
    }

private:
    QWidget* ventana_;
};

// Lets the window take the layout its last changes asked for, as the event loop does
// before it paints.
void asentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(10);
    }
}

// Chooses an entry as a user does: the list's choice signal runs.
void escogerEn(QWidget* w, const char* lista, const QString& texto)
{
    auto* l = control<QComboBox>(w, QString::fromLatin1(lista));
    QVERIFY(l);
    const int i = l->findText(texto);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(lista), texto)));
    l->setFocus();
    l->setCurrentIndex(i);
    emit l->activated(i);
}

void pulsar(QWidget* w, const char* boton)
{
    auto* b = control<QAbstractButton>(w, QString::fromLatin1(boton));
    QVERIFY(b);
    // A click on an option's circle: a wide option's centre may lie past its text.
    if (qobject_cast<QRadioButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        clic(b);
}

bool archivo(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool escritorio() { return !gConexion.esServidor(); }

struct Corrida {
    MensajesGuionados& mensajes;
    DialogosGuionados& dialogos;
    QString carpeta;
};

struct Caso {
    QString nombre;
    QStringList controles;  // the bar and the caption the run shows
    std::function<bool()> datos;
    std::function<std::unique_ptr<QWidget>()> abrir;
    std::function<void(QWidget*)> elegir;  // the user's choices before the run
    std::function<void(QWidget*, Corrida&)> correr;  // the answers queued, then the run started
    // Whether the window shows the text its run ends with (none: nothing to check).
    std::function<bool(QWidget*)> terminado = {};
};

QList<Caso> casos()
{
    return {
        {"Depurar información", {"prgAvance"},
         [] {
             return datosKardex() &&
                    fijarK("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo) VALUES ('01', "
                           "'050010000001', 'NEVERA UNO')") &&
                    fijarK("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp, "
                           "strdiatemp, strhoratemp, logjornada) VALUES ('01', '050010000001', '2024', '01', '05', "
                           "'08', ?)",
                           {true});
         },
         [] {
             gTipoDepuracion = 4;  // the cold chain's temperatures
             return std::make_unique<frmDepurarInfo>();
         },
         [](QWidget* w) {
             escogerEn(w, "cmbDeptos", "ANTIOQUIA");
             escogerEn(w, "cmbMpios", "MEDELLIN");
             escogerEn(w, "cmbIps", "HOSPITAL UNO");
             for (const auto& [caja, valor] : {std::pair{"txtAno1", "2024"}, std::pair{"txtMes1", "01"},
                                               std::pair{"txtDia1", "01"}, std::pair{"txtAno2", "2024"},
                                               std::pair{"txtMes2", "01"}, std::pair{"txtDia2", "31"}})
                 control<QLineEdit>(w, QString::fromLatin1(caja))->setText(QString::fromLatin1(valor));
         },
         [](QWidget* w, Corrida& c) {
             c.mensajes.responder(Respuesta::Si);
             c.dialogos.responderRuta(c.carpeta + QStringLiteral("/temperaturas.txt"));
             pulsar(w, "cmdContinuar");
         }},
        // The passive persons' purge tells before and after a run what there is to
        // purge; after it, that there is nobody left.
        {"Depurar usuarios pasivos", {"prgAvance"},
         [] {
             return fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')") &&
                    fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac, "
                           "logUsrActivo) VALUES ('1', 'RC', 'ANA', 'PEREZ', '2020/01/02', ?)",
                           {false}) &&
                    fijarK("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna, "
                           "strCodTipoApli, intValorApli, strFechaVacuna) VALUES ('050010000001', '1', 'RC', "
                           "'BCG01', 'D', 1, '2020/02/02')");
         },
         [] {
             gTipoDepuracion = 2;
             return std::make_unique<frmDepurarInfo>();
         },
         [](QWidget*) {},
         [](QWidget* w, Corrida& c) {
             c.mensajes.responder(Respuesta::Si);
             for (const char* n : {"usuarios.txt", "historias.txt", "contra.txt", "resp.txt", "citas.txt"})
                 c.dialogos.responderRuta(c.carpeta + QLatin1Char('/') + QString::fromLatin1(n));
             pulsar(w, "cmdContinuar");
         },
         [](QWidget* w) {
             return control<QLabel>(w, QStringLiteral("lblPasivos"))->text() ==
                    QStringLiteral("No hay personas pasivas (inactivas) para eliminar.");
         }},
        {"Cambio masivo de conglomerados", {"lblProgreso"}, [] { return fixturaHomologacion(); },
         [] {
             gModoHomologacion = 99;
             return std::make_unique<frmCambiarDatosAdmin>();
         },
         [](QWidget* w) {
             pulsar(w, "opt_CambioMasivo_4");
             escogerEn(w, "cmbConglom_Anterior", "CONGLO UNO");
             escogerEn(w, "cmbConglom_Nuevo", "CONGLO DOS");
         },
         [](QWidget* w, Corrida& c) {
             c.mensajes.responder(Respuesta::Si);
             pulsar(w, "cmdReemplazar");
         }},
        {"Construir el anexo técnico #2", {"lblmsg3", "ProgressBar1"},
         [] {
             PersonaAnexo p;
             p.numero = QStringLiteral("10000001");
             return lugarAnexo() && persona(p);
         },
         [] { return std::make_unique<frmExportarAnexo2>(); },
         [](QWidget* w) {
             pulsar(w, "optAnexo2_1");
             escogerEn(w, "cmbIPS", kNombreIps);
         },
         [](QWidget* w, Corrida& c) {
             // The recommendation, everybody, not keeping the errors nor the annex;
             // on the desktop engine the compaction is skipped.
             for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No})
                 c.mensajes.responder(r);
             if (escritorio())
                 c.mensajes.responder(Respuesta::Si);
             pulsar(w, "cmdVerificar");
         }},
        // The build, then the dose dates, whose caption says at the end which group
        // they were generated for, over the run's last message. The dose dates leave
        // their bar in sight, emptied: the caption is the control watched.
        {"Complementar el anexo técnico #2", {"lblmsg3"},
         [] {
             PersonaAnexo p;
             p.numero = QStringLiteral("10000001");
             return lugarAnexo() && persona(p) && vacunas({"BA1374"}) &&
                    dosis("RC", "10000001", "BA1374", "D", 1, "2013/05/07");
         },
         [] { return std::make_unique<frmExportarAnexo2>(); },
         [](QWidget* w) {
             pulsar(w, "optAnexo2_1");
             escogerEn(w, "cmbIPS", kNombreIps);
             pulsar(w, "optTipoEdad_0");
             escogerEn(w, "cmbGrupoEdad", QStringLiteral("Niños y niñas (1 a 2 años)"));
         },
         [](QWidget* w, Corrida& c) {
             for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No})
                 c.mensajes.responder(r);
             if (escritorio())
                 c.mensajes.responder(Respuesta::Si);
             pulsar(w, "cmdVerificar");
             pulsar(w, "optAnexo2_2");
             c.mensajes.responder(Respuesta::Si);
             pulsar(w, "cmdVerificar");
         },
         [](QWidget* w) {
             return control<QLabel>(w, QStringLiteral("lblmsg3"))->text() ==
                    QStringLiteral("Generación de la historia vacunal del Grupo Niños y niñas (1 a 2 años) exitosa.");
         }},
        {"Importar el anexo técnico #2", {"ProgressBar1"},
         // The malformed line's rejection cannot be written: the run fails, and its
         // window shows nothing more than its failure.
         [] { return rechazar(QStringLiteral("AnexoTecnico_2_Err_import"), QStringLiteral("INSERT")); },
         [] { return std::make_unique<frmImportarAnexo2>(); }, [](QWidget*) {},
         [](QWidget* w, Corrida& c) {
             const QString ruta = c.carpeta + QStringLiteral("/anexo2.txt");
             QVERIFY(archivo(ruta, "A\tB\tC\r\n"));
             c.mensajes.responder(Respuesta::Si);  // the requirements
             c.dialogos.responderRuta(ruta);
             c.mensajes.responder(Respuesta::Si);  // the count
             pulsar(w, "cmdImportar");
         }},
        {"Importación de personas", {"ProgressBar1"}, [] { return true; },
         [] {
             gTablaImpExp = QStringLiteral("tblUsuarios_import");
             return std::make_unique<frmImpusuarios>();
         },
         [](QWidget*) {},
         [](QWidget* w, Corrida& c) {
             const QString ruta = c.carpeta + QStringLiteral("/U057.txt");
             QVERIFY(archivo(ruta, "1,CC\r\n"));
             c.dialogos.responderRuta(ruta);
             c.mensajes.responder(Respuesta::Si);
             pulsar(w, "cmdImport");
         }},
        {"Exportación de localidades", {"ProgressBar1"}, [] { return municipioDePrueba(); },
         [] {
             gTablaImpExp = QStringLiteral("tblLocalidades");
             return std::make_unique<frmExportacion>();
         },
         [](QWidget* w) { escogerEn(w, "cmbPaises", "COLOMBIA"); },
         [](QWidget* w, Corrida& c) {
             c.dialogos.responderRuta(c.carpeta + QStringLiteral("/L057.txt"));
             if (escritorio())
                 c.mensajes.responder(Respuesta::Si);  // skip the compaction
             pulsar(w, "Command1");
         }},
        {"Actualizar edades", {"ProgressBar1"}, [] { return true; },
         [] { return std::make_unique<frmActualiEdadesEsquemas>(); }, [](QWidget* w) { pulsar(w, "optActuali0"); },
         [](QWidget* w, Corrida&) { pulsar(w, "cmdActualizar"); }},
        {"Recalcular kardex", {"ProgressBar1"},
         [] {
             return datosKardex() && loteK(QStringLiteral("050010000001"), "B1", "L1", "O", 10) &&
                    movK(QStringLiteral("050010000001"), "B1", "L1", "O", 1, "01", 10);
         },
         [] { return std::make_unique<frmRecalcularKardex>(); },
         [](QWidget* w) {
             for (const auto& [lista, texto] : {std::pair{"cmbDepto", "ANTIOQUIA"}, std::pair{"cmbMpio", "MEDELLIN"},
                                                std::pair{"cmbIps", "HOSPITAL UNO"}})
                 QVERIFY(elegir(control<QComboBox>(w, QString::fromLatin1(lista)), QString::fromLatin1(texto)));
         },
         [](QWidget* w, Corrida& c) {
             c.mensajes.responder(Respuesta::Si);  // both sectors
             pulsar(w, "cmdIniciar");
         }},
        {"Buscar usuario", {"Animation1"},
         [] {
             return fijarK("INSERT INTO tblUsuarios (strApellido1, strNombre1, strCodTipoId, strNumDoc, dtmFecNac, "
                           "strUnidadMediEdad, intValorEdad, strSexo) VALUES ('GOMEZ', 'ANA', 'RC', '1001', "
                           "'2010/03/05', '1', 5, 'F')");
         },
         [] { return std::make_unique<frmBuscarUsr>(nullptr); }, [](QWidget*) {},
         [](QWidget* w, Corrida&) {
             auto* apellidos = control<QLineEdit>(w, QStringLiteral("txtApellidos"));
             QTest::mouseClick(apellidos, Qt::LeftButton);
             QTest::keyClicks(apellidos, QStringLiteral("GOMEZ"));
             enter(w);
         }},
    };
}

}  // namespace

class TstVentanasBarra : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void cleanup() { gConexion.cerrar(); }

    void lugarDeLaBarra_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<char>("motor");
        for (const Caso& c : casos())
            for (char motor : {kMotorEscritorio, kMotorServidor})
                QTest::newRow(qPrintable(c.nombre + QLatin1Char('/') + QLatin1Char(motor))) << c.nombre << motor;
    }
    void lugarDeLaBarra()
    {
        QFETCH(QString, ventana);
        VK_ABRIR_MOTOR(bd);
        Caso caso;
        for (const Caso& c : casos())
            if (c.nombre == ventana)
                caso = c;
        QVERIFY(caso.abrir);
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        gMotorBD = QString(QLatin1Char(motor));
        gVerdadero = gConexion.verdadero();
        gFalso = gConexion.falso();
        gUsuario = QStringLiteral("ANA");
        gNombreUsuario = QStringLiteral("ANA PEREZ");
        gCodPais = gCodPaisInst = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
        QVERIFY(caso.datos());

        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        QTemporaryDir carpeta;
        std::unique_ptr<QWidget> w = caso.abrir();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        caso.elegir(w.get());
        asentar();
        QList<QWidget*> controles;
        for (const QString& n : caso.controles) {
            auto* c = control<QWidget>(w.get(), n);
            QVERIFY(c);
            QVERIFY2(c->isHidden(), qPrintable(n));
            controles << c;
        }
        const QString antes = describir(disposicion(w.get()));

        VigiaDisposicion vigia(w.get(), controles);
        // Each message comes over the window as its run left it: the layout its
        // last changes asked for is taken first, as a box's own loop would.
        QList<QPair<QString, QString>> alAvisar;  // each message and the layout then
        mensajes.alMostrar = [&](const QString& texto) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            alAvisar.append({texto, describir(disposicion(w.get()))});
        };
        Corrida corrida{mensajes, dialogos, carpeta.path()};
        caso.correr(w.get(), corrida);
        asentar();

        // The run went the way it was meant to: every answer taken, none missing,
        // and each control shown by the window itself.
        QCOMPARE(mensajes.sinRespuesta(), QStringList());
        QCOMPARE(dialogos.sinRespuesta(), QStringList());
        QCOMPARE(mensajes.respuestasPendientes(), 0);
        for (auto it = vigia.pinturas.cbegin(); it != vigia.pinturas.cend(); ++it)
            QVERIFY2(it.value() > 0, qPrintable(it.key() + QStringLiteral(" no se mostró")));
        for (const QString& durante : vigia.durante)
            QCOMPARE(durante, antes);
        for (const auto& [texto, entonces] : std::as_const(alAvisar))
            QVERIFY2(entonces == antes, qPrintable(texto + QStringLiteral("\n") + entonces + QStringLiteral("\n") + antes));
        if (caso.terminado)
            QVERIFY(caso.terminado(w.get()));
        QVERIFY2(vigia.apretados.isEmpty(), qPrintable(vigia.apretados.join(u'\n')));
        for (QWidget* c : controles)
            QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
        QCOMPARE(describir(disposicion(w.get())), antes);
    }
};

QTEST_MAIN(TstVentanasBarra)
#include "tst_ventanas_barra.moc"
