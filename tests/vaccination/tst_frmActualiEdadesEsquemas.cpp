// The batch update window: option layout, the period boxes, the checks of each
// option, the stamp of the environment row and the grid of the runs.
#include "BaseDatosPrueba.h"
#include "FixturaCorrecciones.h"
#include "MensajesGuionados.h"
#include "frmActualiEdadesEsquemas.h"
#include "ModCorrecciones.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

bool registrada(const QString& descripcion)
{
    return contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", {descripcion}) == 1;
}

QString sello()
{
    return texto1("SELECT " + QStringLiteral("intAñoUltimaAct") + " || '/' || " + QStringLiteral("intMesUltimaAct") +
                  " FROM tblEntornoSis");
}

// Groups of both kinds: two of the adequate schedule, two of the summary.
bool grupos()
{
    return instituciones() && vacunasCorreccion() && grupoEdad("G011", "A MENORES DE UN AÑO", 0, 11, "M", "A", "A") &&
           grupoEdad("G122", "B DE 12 A 23 MESES", 12, 23, "M", "A", "A") &&
           esquemaTer("G011", "VI0703", "D", 1, true, true) && esquemaTer("G122", "VI0703", "D", 1, true, true);
}

}  // namespace

class TstFrmActualiEdadesEsquemas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        reiniciarTodo();
        gCodPais = QStringLiteral("057");
        gNombreUsuario = QStringLiteral("OPERARIA");
        gUsuario = QStringLiteral("OPERARIA");
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(grupos());
        QVERIFY(fijar("UPDATE tblEntornoSis SET intAñoUltimaAct = 2000, intMesUltimaAct = 1"));
    }

    void sinOpcion()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar una opción"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(sello(), QStringLiteral("2000/1"));
    }

    // With the adequate schedules removed (only a completed one left), the update of all
    // groups, reached from the keyboard, says what is missing and where, and leaves
    // nothing behind that report 14 would take for a run.
    void sinEsquemasAdecuados()
    {
        QVERIFY(fijar("DELETE FROM tblEsquemasTer"));
        QVERIFY(esquemaTer("G011", "VI0703", "D", 1, false, true));
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[2]);
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos().size(), 3);
        QCOMPARE(m.textos().last(), ModCorrecciones::kSinEsquemasAdecuados);
        QVERIFY(!m.textos().contains("Actualización de esquemas adecuados exitosa"));
        QCOMPARE(texto1("SELECT COUNT(*) FROM rpt_EsquemasAdecuados"), QStringLiteral("0"));
    }

    void disposicion_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("habilitados");  // residence, criterion, period, institution, social security
        QTest::newRow("1") << 0 << "10000";
        QTest::newRow("2") << 1 << "10000";
        QTest::newRow("3") << 2 << "01000";
        QTest::newRow("4") << 3 << "01111";
    }
    void disposicion()
    {
        QFETCH(int, opcion);
        QFETCH(QString, habilitados);
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        QVERIFY(!v.marco("fraUbicacion")->isEnabled());
        QVERIFY(v.marco("fraSegSocial")->isEnabled());
        clic(v.w.optActuali[opcion]);
        QString r;
        for (const char* f : {"fraUbicacion", "fraCriterio", "fraPeriodo", "fraIps", "fraSegSocial"})
            r += v.marco(f)->isEnabled() ? '1' : '0';
        QCOMPARE(r, habilitados);
        if (opcion >= 2) {
            QCOMPARE(v.w.grdEdades->horizontalHeaderItem(2)->text(),
                     opcion == 2 ? QStringLiteral("Adecuados") : QStringLiteral("Terminados"));
            QCOMPARE(v.w.lblGrid->isVisibleTo(&v.w), opcion == 2);
            QCOMPARE(v.w.cmbGrupoEdad->count(), 2);
            QCOMPARE(v.w.grdEdades->isColumnHidden(1), opcion == 3);
        }
    }

    void periodo_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        const QDate hoy = QDate::currentDate();
        QTest::newRow("año 0000") << "txtAno" << "" << "0000" << "debe suministrar un año valido" << "0000";
        QTest::newRow("año 201") << "txtAno" << "" << "201" << "El año debe contener 4 digitos" << "201";
        QTest::newRow("año futuro") << "txtAno" << "" << QString::number(hoy.year() + 1)
                                    << "el año no debe ser posterior que el año actual" << QString::number(hoy.year() + 1);
        QTest::newRow("mes 13") << "txtMes" << "" << "13" << "El mes debe estar entre 1 y 12" << "13";
        QTest::newRow("mes 7") << "txtMes" << "" << "7" << "" << "07";
        QTest::newRow("mes 7 sin año") << "txtMes" << "" << "7" << "" << "07";
        if (hoy.month() < 12)
            QTest::newRow("mes siguiente") << "txtMes" << QString::number(hoy.year()) << QString::number(hoy.month() + 1)
                                           << "El mes no debe ser posterior al mes actual"
                                           << QStringLiteral("%1").arg(hoy.month() + 1, 2, 10, QLatin1Char('0'));
    }
    void periodo()
    {
        QFETCH(QString, caja);
        QFETCH(QString, ano);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[3]);
        v.w.txtAno->setText(ano);
        QLineEdit* c = v.caja(qPrintable(caja));
        escribir(c, texto);
        v.w.cmbIps->setFocus();
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(c->text(), queda);
        if (!mensaje.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget(), c);
    }

    // Option 4's checks, in order, from the keyboard (Alt+A): no focus change runs them.
    void resumenComprobaciones()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[3]);
        const auto pulsar = [&](const QString& esperado, QWidget* foco) {
            m.limpiar();
            atajo(&v.w, Qt::Key_A);
            QCOMPARE(m.textos(), QStringList{esperado});
            QCOMPARE(QApplication::focusWidget(), foco);
        };
        pulsar("Debe registrar el año", v.w.txtAno);
        v.w.txtAno->setText("2014");
        pulsar("Debe registrar el mes", v.w.txtMes);
        v.w.txtMes->setText("13");
        v.w.cmbIps->setFocus();
        m.limpiar();
        v.w.txtMes->setText("03");
        pulsar("Debe seleccionar la Institución Prestadora", v.w.cmbIps);
        QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        pulsar("Debe seleccionar el grupo de edad", v.w.cmbGrupoEdad);
        // A month out of range typed without leaving the box is still refused.
        QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, "B DE 12 A 23 MESES"));
        v.w.txtMes->setText("13");
        pulsar("El mes debe estar entre 1 y 12", v.w.txtMes);
    }

    // Ages of a registry with nobody in it: no birth date to count, so the run ends
    // with the bar moving without one; the bar is gone before the run's messages,
    // which wait on the user.
    void edadesSinFechas()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        QStringList conBarra;
        m.alMostrar = [&](const QString& texto) {
            if (v.w.ProgressBar1->isVisible())
                conBarra << texto;
        };
        clic(v.w.optActuali[0]);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos(), (QStringList{"Actualización de edades exitosa", "Actualización de edades exitosa"}));
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
    }

    void edades()
    {
        MensajesGuionados m;
        PersonaCorreccion p = personaNum("1");
        p.nacimiento = QDate::currentDate().addYears(-3).toString("yyyy/MM/dd");
        p.edad = 0;
        QVERIFY(persona(p));
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[0]);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos(), (QStringList{"Actualización de edades exitosa", "Actualización de edades exitosa"}));
        const QDate hoy = QDate::currentDate();
        QCOMPARE(sello(), QStringLiteral("%1/%2").arg(hoy.year()).arg(hoy.month()));
        QCOMPARE(gAnoUltimaAct, 0);  // read again only at the next start
        QVERIFY(registrada("ACTUALIZÓ EDADES "));
        QCOMPARE(texto1("SELECT intValorEdad FROM tblUsuarios"), QStringLiteral("3"));
    }

    // Each batch shows its count on the bar in a room of its own: nothing of the
    // window is clipped meanwhile, and the window ends the size it began.
    void tamanoTrasLaCorrida_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("preguntas");
        QTest::newRow("edades") << 0 << 0;
        QTest::newRow("embarazos") << 1 << 1;
        QTest::newRow("esquemas adecuados") << 2 << 2;
    }
    void tamanoTrasLaCorrida()
    {
        QFETCH(int, opcion);
        QFETCH(int, preguntas);
        for (const char* n : {"1", "2"}) {
            PersonaCorreccion p = personaNum(n);
            p.edad = 0;
            QVERIFY(persona(p));
        }
        QVERIFY(fijar("UPDATE tblUsuarios SET strSexo = 'F', logEmbarazada = TRUE, intMesesEmb = 2, "
                      "dtmFUM = '2012/01/01'"));
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[opcion]);
        QTest::qWait(20);
        const QSize antes = v.w.size();
        VigiaBarra vigia(v.w.ProgressBar1);
        for (int i = 0; i < preguntas; ++i)
            m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QVERIFY(m.sinRespuesta().isEmpty());
        QVERIFY(!vigia.pinturas.isEmpty());
        for (const PinturaBarra& p : vigia.pinturas)
            QVERIFY2(p.apretados.isEmpty(), qPrintable(p.apretados.join(u'\n')));
        QVERIFY(!v.w.ProgressBar1->isVisible());
        QTRY_COMPARE(v.w.size(), antes);
    }

    void edadesFallidas()
    {
        PersonaCorreccion p = personaNum("1");
        p.edad = 0;
        QVERIFY(persona(p));
        QVERIFY(rechazar("tblUsuarios", "UPDATE"));
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[0]);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos().last(), QStringLiteral("No fué posible actualizar edades totalmente"));
        QVERIFY(!m.textos().contains("Actualización de edades exitosa"));
        QCOMPARE(sello(), QStringLiteral("2000/1"));
        QVERIFY(!registrada("ACTUALIZÓ EDADES "));
    }

    // Each option's run ends with its bar down before any box: the failure a run
    // reports from inside its job (kept until the job ends, then shown before the
    // job returns) and what the run has to say after it.
    void barraBajoLosMensajes_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("fixtura");  // "edad", "embarazo", "marzo" (a dose and its procedure) or none
        QTest::addColumn<QString>("rechazo");  // table and write that fail, or none
        QTest::addColumn<QString>("mensaje");  // how the box that tells the run's end begins
        QTest::newRow("edades, fallida") << 0 << "edad" << "tblUsuarios UPDATE"
                                         << "Ha ocurrido un Error en ModUsrVacunacion(ActualizarEdades)";
        QTest::newRow("embarazos, fallida") << 1 << "embarazo" << "tblUsuarios UPDATE"
                                            << "Ha ocurrido un Error en ModUsrVacunacion(ActualizarEmbarazos)";
        QTest::newRow("esquemas adecuados") << 2 << "" << "" << "Actualización de esquemas adecuados exitosa";
        QTest::newRow("esquemas adecuados, fallida")
            << 2 << "" << "rpt_EsquemasAdecuados INSERT"
            << "Ha ocurrido un Error en ModBaseDatos(Verificar_Esquemas_Completos)";
        QTest::newRow("resumen, fallido") << 3 << "marzo" << "tblResumen_EsqTer INSERT"
                                          << "Ha ocurrido un Error en ModBaseDatos(Actualizar_ResumenEsqTer)";
    }
    void barraBajoLosMensajes()
    {
        QFETCH(int, opcion);
        QFETCH(QString, fixtura);
        QFETCH(QString, rechazo);
        QFETCH(QString, mensaje);
        PersonaCorreccion p = personaNum("1");
        p.edad = fixtura == "marzo" ? 15 : 0;
        if (!fixtura.isEmpty())
            QVERIFY(persona(p));
        if (fixtura == "embarazo")
            QVERIFY(fijar("UPDATE tblUsuarios SET logEmbarazada = TRUE, intMesesEmb = 2, dtmFUM = '2012/01/01'"));
        if (fixtura == "marzo") {
            Procedimiento r;
            r.num = "1";
            r.edad = 15;
            QVERIFY(dosisDe("RC", "1", "VI0703", 1, "2014/03/15", true) && procedimiento(r));
        }
        if (!rechazo.isEmpty())
            QVERIFY(rechazar(rechazo.section(' ', 0, 0), rechazo.section(' ', 1)));
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        QStringList conBarra;
        m.alMostrar = [&](const QString& texto) {
            if (v.w.ProgressBar1->isVisible())
                conBarra << texto;
        };
        clic(v.w.optActuali[opcion]);
        if (opcion == 3) {
            v.w.txtAno->setText("2014");
            v.w.txtMes->setText("03");
            QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        }
        if (opcion >= 2)
            QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, opcion == 2 ? "A MENORES DE UN AÑO" : "B DE 12 A 23 MESES"));
        if (opcion > 0)
            m.responder(Respuesta::Si);
        VigiaBarra vigia(v.w.ProgressBar1);
        atajo(&v.w, Qt::Key_A);
        const QStringList textos = m.textos();
        QVERIFY2(std::any_of(textos.cbegin(), textos.cend(), [&](const QString& t) { return t.startsWith(mensaje); }),
                 qPrintable(textos.join(u'\n')));
        QVERIFY2(!vigia.pinturas.isEmpty(), "la barra no se vio durante la corrida");
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        QVERIFY(!v.w.ProgressBar1->isVisible());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void embarazos()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[1]);
        m.responder(Respuesta::No);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(sello(), QStringLiteral("2000/1"));
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos().last(), QStringLiteral("Actualización de embarazos exitosa"));
        QVERIFY(registrada("ACTUALIZÓ EMBARAZOS "));
        QVERIFY(sello() != QStringLiteral("2000/1"));
    }

    // A verification run hides the message label of the main window when that window
    // is shown, after a failed run too, and before the box that tells how the run
    // ended; a main window not shown yet (a run offered by the login) keeps its label
    // as it is.
    void mensajesPrincipal_data()
    {
        QTest::addColumn<bool>("mostrada");
        QTest::addColumn<bool>("fallida");
        QTest::newRow("mostrada") << true << false;
        QTest::newRow("mostrada, corrida fallida") << true << true;
        QTest::newRow("sin mostrar") << false << false;
    }
    void mensajesPrincipal()
    {
        QFETCH(bool, mostrada);
        QFETCH(bool, fallida);
        QMainWindow principal;
        auto* etiqueta = new QLabel(QStringLiteral("Mensajes"), &principal);
        etiqueta->setObjectName(QStringLiteral("lblMensajes"));
        principal.setCentralWidget(etiqueta);
        if (mostrada)
            principal.show();
        if (fallida)
            QVERIFY(rechazar("rpt_EsquemasAdecuados", "INSERT"));
        // Each box with whether the label was up as it showed.
        struct ConEtiqueta : MensajesGuionados {
            QLabel* etiqueta = nullptr;
            QWidget* principal = nullptr;
            QList<bool> conEtiqueta;
            Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override
            {
                conEtiqueta << etiqueta->isVisibleTo(principal);
                return MensajesGuionados::mostrar(texto, icono, botones, titulo);
            }
        } m;
        m.etiqueta = etiqueta;
        m.principal = &principal;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[2]);
        QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, "A MENORES DE UN AÑO"));
        QVERIFY(etiqueta->isVisibleTo(&principal));
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        const QStringList t = m.textos();
        QVERIFY2(t.size() == 2, qPrintable(t.join(" / ")));  // the question, then how the run ended
        QCOMPARE(t[1] == QStringLiteral("Actualización de esquemas adecuados exitosa"), !fallida);
        QCOMPARE(t[1].startsWith(QLatin1String("Ha ocurrido un Error en ModBaseDatos(Verificar_Esquemas_Completos)")),
                 fallida);
        QCOMPARE(m.conEtiqueta, (QList<bool>{true, !mostrada}));
        QCOMPARE(etiqueta->isVisibleTo(&principal), !mostrada);
    }

    // The results grid can be read under either option, the window at its smallest
    // too: every title and figure whole, the figures centred in their row's height
    // and set to the right as numbers are, the group's name to the left. Reached with
    // the mouse (the options) and the keyboard (the period, Alt+A).
    void grillaLegible()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        QTableWidget* g = v.w.grdEdades;
        const auto legible = [&](const char* paso) {
            QHeaderView* h = g->horizontalHeader();
            const QFontMetrics fm(g->font());
            for (int c = 0; c < g->columnCount(); ++c) {
                if (g->isColumnHidden(c))
                    continue;
                const QString donde = QStringLiteral("%1, columna %2").arg(QLatin1String(paso)).arg(c);
                QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(donde));
                // in sight, not behind a scroll bar
                QVERIFY2(h->sectionViewportPosition(c) >= 0 &&
                             h->sectionViewportPosition(c) + h->sectionSize(c) <= g->viewport()->width(),
                         qPrintable(donde));
                for (int f = 0; f < g->rowCount(); ++f)
                    if (const QTableWidgetItem* it = g->item(f, c); it && !it->text().isEmpty()) {
                        QVERIFY2(h->sectionSize(c) > fm.horizontalAdvance(it->text()), qPrintable(donde));
                        const Qt::Alignment esperada = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                        QVERIFY2(Qt::Alignment(it->textAlignment()) == esperada, qPrintable(donde));
                    }
            }
        };
        clic(v.w.optActuali[2]);
        QTRY_COMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Adecuados"));
        QTest::qWait(20);
        legible("opción 3");
        if (QTest::currentTestFailed())
            return;
        clic(v.w.optActuali[3]);
        QCOMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Terminados"));
        QTest::qWait(20);
        legible("opción 4");
        if (QTest::currentTestFailed())
            return;

        v.w.txtAno->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(v.w.txtAno, QStringLiteral("2014"));
        v.w.txtMes->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(v.w.txtMes, QStringLiteral("03"));
        QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, "B DE 12 A 23 MESES"));
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(celda(g, 0, 0), QStringLiteral("B DE 12 A 23 MESES"));
        QCOMPARE(celda(g, 0, 2), QStringLiteral("0"));
        QTest::qWait(20);
        legible("tras la corrida");
        if (QTest::currentTestFailed())
            return;
        v.w.resize(1, 1);
        QTest::qWait(50);
        legible("ventana mínima");
        if (QTest::currentTestFailed())
            return;
    }

    // Two single-group runs of option 3 leave one data row (the later group); two of
    // option 4 leave two and an empty one.
    void filasDeLasCorridas()
    {
        MensajesGuionados m;
        VentanaAbierta<frmActualiEdadesEsquemas> v;
        clic(v.w.optActuali[2]);
        for (const char* g : {"A MENORES DE UN AÑO", "B DE 12 A 23 MESES"}) {
            QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, g));
            m.responder(Respuesta::Si);
            atajo(&v.w, Qt::Key_A);
        }
        QCOMPARE(v.w.grdEdades->rowCount(), 1);
        QCOMPARE(celda(v.w.grdEdades, 0, 0), QStringLiteral("B DE 12 A 23 MESES"));
        QCOMPARE(v.w.cmbGrupoEdad->count(), 0);
        QVERIFY(registrada("ACTUALIZO ESQUEMAS ADECUADOS ") || contar("SELECT COUNT(*) FROM tblTransacciones_Usrs") == 2);

        // Every group at once: one row per group.
        clic(v.w.optActuali[2]);
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(v.w.grdEdades->rowCount(), 2);

        clic(v.w.optActuali[3]);
        v.w.txtAno->setText("2014");
        v.w.txtMes->setText("03");
        QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        m.limpiar();
        for (const char* g : {"A MENORES DE UN AÑO", "B DE 12 A 23 MESES"}) {
            QVERIFY(elegirComoUsuario(v.w.cmbGrupoEdad, g));
            m.responder(Respuesta::Si);
            atajo(&v.w, Qt::Key_A);
        }
        QCOMPARE(v.w.grdEdades->rowCount(), 3);
        QCOMPARE(celda(v.w.grdEdades, 1, 0), QStringLiteral("B DE 12 A 23 MESES"));
        QCOMPARE(celda(v.w.grdEdades, 1, 2), QStringLiteral("0"));
        QCOMPARE(celda(v.w.grdEdades, 2, 0), QString());
        // No records in the month: no success, no log line.
        QVERIFY(!m.textos().contains("Actualización exitosa"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion LIKE 'ACTUALIZO RESUMEN%'"), 0);
    }
};

QTEST_MAIN(TstFrmActualiEdadesEsquemas)
#include "tst_frmActualiEdadesEsquemas.moc"
