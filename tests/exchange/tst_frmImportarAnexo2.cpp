// The annex import window and the annex inconsistency window: their questions,
// messages and captions, the keyboard path, the rejected lines and the prints.
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "FixturaAnexo2.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmImportarAnexo2.h"
#include "frmReporteInconsistenciasAnexos2.h"

#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModImportacion;

namespace {

// A file that cannot be opened comes back as empty bytes, the same as an empty file. base() relies
// on the fixture being there, since chopped(1) needs at least one byte.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the fields of the fixture's first line. The split on the line feed leaves the last byte of
// a CR LF line end on the line, and chopped(1) takes it off; otherwise it would stick to the last
// field. The bytes are decoded from Windows-1252 before the split on tabs, so the fields can be
// changed by index and written again by escribir().
QStringList base()
{
    const QByteArray b = leer(QFINDTESTDATA("anexo2_ips.txt")).split('\n').first();
    return desdeWindows1252(b.chopped(1)).split(u'\t');
}

// Takes the fixture's line and replaces two fields, the institution's name at index 3 and the
// document number at index 5. Two persons made here with the same institution differ in nothing
// but the number, so a test that needs a malformed line cuts the result with mid() and one that
// needs another person changes more fields.
QStringList persona(const QString& numero, const QString& ips = kNombreIps)
{
    QStringList c = base();
    c[3] = ips;
    c[5] = numero;
    return c;
}

// The reverse of base(): fields joined by tabs, encoded in Windows-1252, each line ended with CR
// LF. An empty QStringList joins to nothing and so gives a blank line, which importar() uses as
// its seventh record. Opening with WriteOnly truncates, so the same path can be written again with
// other lines. False means that the file did not open or took fewer bytes than asked.
bool escribir(const QString& ruta, const QList<QStringList>& lineas)
{
    QByteArray b;
    for (const QStringList& l : lineas)
        b += aWindows1252(l.join(u'\t')) + "\r\n";
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// Reads the first value of a query as a count, on the connection that the test has already opened.
// Values given in v are bound to the query.
int contar(const QString& sql, const QVariantList& v = {}) { return int(gConexion.escalar(sql, v).toLongLong()); }

// Records each caption the window takes.
class Titulos : public QObject {
public:
    // The filter sits on the window itself and records from this moment on. Build it after the
    // earlier steps of a test, or their captions come first in vistos.
    explicit Titulos(QWidget* w) { w->installEventFilter(this); }
    QStringList vistos;

protected:
    // Reads the title when the change arrives, so captions that last only an instant during a run
    // are kept too. A caption equal to the last one is dropped, while one that returns after
    // another is noted again. The cast holds because the filter is installed on a QWidget alone,
    // and returning false lets the window handle the event as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowTitleChange) {
            const QString t = static_cast<QWidget*>(o)->windowTitle();
            if (vistos.isEmpty() || vistos.last() != t)
                vistos << t;
        }
        return false;
    }
};

// Chooses an entry as a user would. setCurrentIndex() does not emit activated(), which Qt keeps
// for choices made by the user, so the signal is emitted by hand, after the index is set so that a
// slot reading the list finds the new entry. A text that is not in the list gives false and leaves
// the list as it was.
bool escoger(QComboBox* l, const QString& texto)
{
    const int i = l->findText(texto);
    if (i < 0)
        return false;
    l->setFocus();
    l->setCurrentIndex(i);
    emit l->activated(i);
    return true;
}

// The institution's name as cmbIPS shows it in the import window and cmbIPS_2 in the inconsistency
// window. The list cmbIPS of the inconsistency window is searched by kNombreIps instead.
const QString kIpsTexto = QStringLiteral("E.S.E. HOSPITAL ÑUÑOA");

// Puts one row straight into the staging table, without the import window or its questions. The
// fields still go through LeerLineaAnexo2 and ValoresStaging, so the values come in the order of
// ColumnasAnexo2() with the user last, which is why STRGUI is appended at the end of the columns.
bool stage(const QStringList& campos, const QString& usuario)
{
    return gConexion.insertarFilas(QStringLiteral("AnexoTecnico_2_import"),
                                   ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")},
                                   {ValoresStaging(LeerLineaAnexo2(campos.join(u'\t')), usuario)});
}

}  // namespace

class TstFrmImportarAnexo2 : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    // One folder for the whole class. Tests and engines reuse its file names, so each has to write
    // its file before importing it.
    QTemporaryDir dir;

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // Runs before each test function and each of its data rows. The user is set again because
    // importar() changes it to BETO for a while, and a check that fails there returns before the
    // name is put back.
    void init()
    {
        gUsuario = QStringLiteral("ANA");
        ControlReporte::fijarUsuarioSesion(gUsuario);
    }

    void importar_data() { VK_DATOS_MOTORES(); }
    // One window goes through several imports, and each step starts from the rows the steps before
    // it left: the counts of 3 and then 9 rejected lines hold only in this order. Answers are
    // queued before the click or shortcut, since that call runs the whole import, questions
    // included, before it returns.
    void importar()
    {
        VK_ABRIR_MOTOR(bd);
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        frmImportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* accion = control<QGroupBox>(&w, "fraReemplazoUsrs");
        QVERIFY(!accion->isEnabled());
        // mouseClick() aims at the centre of the widget by default, which in a radio button wider
        // than its text can fall outside the part that reacts. The point (6, 6) lies near the
        // indicator.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcionEnvio_1"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(accion->isEnabled());
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcionEnvio_0"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(!accion->isEnabled());
        QVERIFY(!control<QGroupBox>(&w, "fraIPS")->isVisible());

        // Requirements not confirmed, then the dialog cancelled: nothing happens.
        mensajes.responder(Respuesta::No);
        clic(control<QPushButton>(&w, "cmdImportar"));
        QCOMPARE(mensajes.textos(), QStringList{frmImportarAnexo2::requisitos()});
        // mid(4) drops "las ", so the text looked for starts at "palabras." and runs over the
        // blank line to the closing question.
        QVERIFY(frmImportarAnexo2::requisitos().contains(
            QStringLiteral("las palabras.\n\nEl archivo plano que va a importar cumple con estos requisitos ?").mid(4)));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Ninguno);
        // Forgets the messages seen so far, so that the next comparisons speak of this step alone.
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        // An empty path stands for a cancelled dialog.
        dialogos.responderRuta(QString());
        clic(control<QPushButton>(&w, "cmdImportar"));
        QCOMPARE(dialogos.titulosVistos(),
                 QStringList{"Seleccione el archivo plano con la estructura del Anexo técnico #2 "});
        // Qt separates the filters of a file dialog with two semicolons, so the split gives one
        // entry for each kind of file, in the order offered.
        QCOMPARE(frmImportarAnexo2::filtroArchivo().split(QStringLiteral(";;")),
                 QStringList({"Archivos de texto(*.txt)", "Todos los archivos(*.*)",
                              "CSV(delimitado tabulación)(*.csv)"}));
        // The one message is the question about the requirements. The notice of deletion and the
        // count come after a file is chosen.
        QCOMPARE(mensajes.textos().size(), 1);

        // A "Total" file: three persons, three malformed lines of the institution
        // and a blank line; through the keyboard.
        const QString ruta = dir.filePath(QStringLiteral("ips.txt"));
        // The seven records: three full persons, three cut lines and a blank one. The loop cuts at
        // 20, 21 and 22 fields where 112 are expected, and the first of them is the one found
        // below in the listing with "campos: 20".
        QList<QStringList> lineas{persona("12345678"), persona("87654321"), persona("11223344")};
        for (int i = 0; i < 3; ++i)
            lineas << persona(QString::number(i)).mid(0, 20 + i);
        // The blank line is counted but ends nowhere: of 7 records, 3 are stored and 3 rejected.
        lineas << QStringList();
        QVERIFY(escribir(ruta, lineas));
        mensajes.limpiar();
        // Installed after the first two clicks, so the first caption in vistos belongs to this
        // run.
        Titulos titulos(&w);
        VigiaBarra vigia(control<QProgressBar>(&w, "ProgressBar1"));
        mensajes.responder(Respuesta::Si);  // requirements
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);  // the count
        mensajes.responder(Respuesta::Si);  // consult the rejected lines: no institution chosen yet
        control<QPushButton>(&w, "cmdImportar")->setFocus();
        atajo(&w, Qt::Key_I);
        // Six messages for three answers: the notice of deletion, the end of the import and the
        // demand for an institution ask nothing and take no answer.
        QCOMPARE(mensajes.textos(),
                 QStringList({frmImportarAnexo2::requisitos(),
                              "Se eliminarán todos los registros existentes de la IPS que reporta",
                              "Se importarán 7 registros del archivo plano. Está seguro de iniciar ?",
                              "Importación finalizada", "¿Desea consultar los registros rechazados ?",
                              "Debe seleccionar la IPS responsable de la información importada"}));
        // Index 4 is the question about the rejected lines, the fifth message of the list above.
        QCOMPARE(mensajes.vistos()[4].titulo, QStringLiteral("Importante"));
        QCOMPARE(mensajes.vistos()[4].botones, Botones::SiNo);
        QCOMPARE(titulos.vistos.first(), QStringLiteral("Por favor Espere..."));
        QVERIFY(titulos.vistos.contains(QStringLiteral("Leyendo el registro # 1")));
        QVERIFY(titulos.vistos.contains(QStringLiteral("Leyendo el registro # 7")));
        // The last caption is the window's own title, so the run has put it back after its
        // progress texts.
        QCOMPARE(titulos.vistos.mid(titulos.vistos.size() - 2),
                 QStringList({"Verificando inconsistencias en los registros leídos. Por favor espere...",
                              "Importar Anexo técnico #2"}));
        // What comes before the first line and the checks of the lines read have no
        // count: their captions find the bar shown and moving without one, not
        // hidden and not at the last line's count; the first line's caption finds
        // the count of the lines.
        {
            // Finds the first caption noted with that beginning, or cend() when there is none.
            // "Leyendo el registro # 1" would also match a record 10, but the file has 7 records
            // and the first match is the one wanted.
            const auto alTitulo = [&](const char* comienzo) {
                return std::find_if(vigia.titulos.cbegin(), vigia.titulos.cend(), [&](const PinturaBarra& p) {
                    return p.titulo.startsWith(QLatin1String(comienzo));
                });
            };
            const auto espere = alTitulo("Por favor Espere...");
            const auto primera = alTitulo("Leyendo el registro # 1");
            const auto verificando = alTitulo("Verificando inconsistencias");
            // Each iterator is compared with cend() before it is read, since reading the end is
            // undefined.
            for (const auto& t : {espere, primera, verificando}) {
                QVERIFY(t != vigia.titulos.cend());
                QVERIFY2(t->visible, qPrintable(t->titulo));
            }
            // The iterators point into the same container, so their order is the order in which
            // the captions came.
            QVERIFY(espere < primera && primera < verificando);
            QVERIFY(espere->ocupada());
            // The bar already has its range of 7 records when the first line's caption appears,
            // and still stands at 0 because no line has been finished.
            QCOMPARE(primera->maximo, 7);
            QCOMPARE(primera->valor, 0);
            QVERIFY(verificando->ocupada());
            QVERIFY(!control<QProgressBar>(&w, "ProgressBar1")->isVisible());
        }
        // Three full persons staged; the cut lines and the blank one are not in this table.
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_import WHERE STRGUI = 'ANA'"), 3);
        QVERIFY(control<QGroupBox>(&w, "fraIPS")->isVisible());
        QVERIFY(control<QPushButton>(&w, "cmdImprimir")->isEnabled());
        auto* ips = control<QComboBox>(&w, "cmbIPS");
        QCOMPARE(ips->count(), 1);

        // The listing of the institution, and its print.
        mensajes.limpiar();
        QVERIFY(escoger(ips, kIpsTexto));
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList());
        QCOMPARE(control<QGroupBox>(&w, "fraRechazados")->title(),
                 QStringLiteral("Registros rechazados de la IPS seleccionada... 3"));
        auto* grid = control<QTableWidget>(&w, "grdDatos");
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("Estructura incorrecta (campos: 20, se esperan 112)"));
        clic(control<QPushButton>(&w, "cmdImprimir"));
        // A reference to the window's own report, filled by the print just made. Its text is asked
        // for with ok, because an empty or partial text alone would not tell a failure.
        ControlReporte& r = w.informe();
        QVERIFY(r.archivo().endsWith(QLatin1String("rpRechazados_Anexo2_import.rpt")));
        QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
        bool ok = false;
        const QString texto = r.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(texto.contains(QLatin1String("Total registros: 3")));

        // Another user's institution: nothing of it is listed or printed here.
        QVERIFY(escribir(ruta, {persona("99887766", "OTRA IPS"), persona("1", "OTRA IPS").mid(0, 9)}));
        {
            // The import runs as another user through the functions themselves, without the
            // window. ContarArchivoAnexo2 has to fill p.conteo before the import gets the request.
            // ANA is put back at the end of the block, or the window would go on working with
            // BETO's rows.
            gUsuario = QStringLiteral("BETO");
            PeticionImportacionAnexo2 p;
            p.ruta = ruta;
            QVERIFY(ContarArchivoAnexo2(ruta, p.conteo));
            ResultadoImportacionAnexo2 res;
            QVERIFY(ImportarAnexo2(p, res));
            gUsuario = QStringLiteral("ANA");
        }
        // A second import of the same file, "Parcial", rejecting: every person
        // already present; the list is filled again, each name once.
        QVERIFY(escribir(ruta, lineas));
        // The sending mode is clicked before the action, because fraReemplazoUsrs stays disabled
        // until this option is chosen, as checked at the start.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcionEnvio_1"), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcion_2"), Qt::LeftButton, {}, QPoint(6, 6));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        dialogos.responderRuta(ruta);
        mensajes.responder(Respuesta::Si);
        // Declining to see the rejected lines brings one more message, the warning that they will
        // not be available later.
        mensajes.responder(Respuesta::No);
        clic(control<QPushButton>(&w, "cmdImportar"));
        QCOMPARE(mensajes.textos(),
                 QStringList({frmImportarAnexo2::requisitos(),
                              "No se eliminarán los registros existentes de la IPS que reporta, para ellos se "
                              "realizará la acción indicada(Complementar, reemplazar o rechazar).",
                              "Se importarán 7 registros del archivo plano. Está seguro de iniciar ?",
                              "Importación finalizada", "¿Desea consultar los registros rechazados ?",
                              "Si no consulta los registros rechazados ahora y los imprime. Luego no tendra acceso "
                              "a ellos"}));
        // The list holds both institutions, OTRA IPS included although BETO imported it. What
        // depends on the user is the rejected rows: BETO's 9-field line exists, yet ANA is told
        // that there are none.
        QCOMPARE(ips->count(), 2);
        QVERIFY(escoger(ips, QStringLiteral("OTRA IPS")));
        mensajes.limpiar();
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros rechazados para la IPS seleccionada"});
        QVERIFY(escoger(ips, kIpsTexto));
        // Nine rows: 3 left by the first import, and 6 from the second, the 3 cut lines again and
        // the 3 persons that were already present. The rejected rows of the earlier import are
        // therefore kept by this mode.
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(control<QGroupBox>(&w, "fraRechazados")->title(),
                 QStringLiteral("Registros rechazados de la IPS seleccionada... 9"));
        clic(control<QPushButton>(&w, "cmdImprimir"));
        QVERIFY(w.informe().texto(&ok).contains(QLatin1String("Total registros: 9")));

        // A failing run: reported, rolled back, no "Importación finalizada".
        const QStringList antes = instantanea("AnexoTecnico_2_import");
        const QStringList antesErr = instantanea("AnexoTecnico_2_Err_import");
        // From here on, inserts into the table of rejected lines fail. The file and options are
        // those of the last import, which rejected lines, so the run is certain to reach such an
        // insert.
        QVERIFY(rechazar("AnexoTecnico_2_Err_import", "INSERT"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        dialogos.responderRuta(ruta);
        // No third answer is queued, because a failed run ends before the question about the
        // rejected lines.
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdImportar"));
        QVERIFY(!mensajes.vio(QStringLiteral("Importación finalizada")));
        // The requirements, the notice of deletion, the count and the error.
        QCOMPARE(mensajes.textos().size(), 4);
        QCOMPARE(instantanea("AnexoTecnico_2_import"), antes);
        QCOMPARE(instantanea("AnexoTecnico_2_Err_import"), antesErr);
        // The caption returns to the window's title after a failure too.
        QCOMPARE(w.windowTitle(), QStringLiteral("Importar Anexo técnico #2"));
        QCOMPARE(mensajes.sinRespuesta(), QStringList());
    }

    // The count: empty, 400000 and 400001 lines; nothing deleted before it is confirmed.
    void conteo_data() { VK_DATOS_MOTORES(); }
    // Three files go through the same window, and none is imported: the first has no lines, and
    // the others end at the count, refused by the program or by the answer No.
    void conteo()
    {
        VK_ABRIR_MOTOR(bd);
        // A row already staged for this user and the institution. Without it, a deletion made too
        // early would leave the table just as empty as before, and the last comparison would
        // notice nothing.
        QVERIFY(stage(persona("12345678"), gUsuario));
        const QStringList antes = instantanea("AnexoTecnico_2_import");
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        frmImportarAnexo2 w;
        // Writes the bytes as they are, since here the exact number of line ends matters, and
        // presses the import button. preguntar tells whether the question about the count is
        // expected, which is then answered No. The false it can return is about writing the file,
        // not about the import.
        const auto correr = [&](const QByteArray& bytes, bool preguntar) {
            const QString ruta = dir.filePath(QStringLiteral("conteo.txt"));
            QFile f(ruta);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return false;
            // QFile buffers what it writes, so the file is closed before the window reads it.
            f.close();
            mensajes.limpiar();
            mensajes.responder(Respuesta::Si);
            dialogos.responderRuta(ruta);
            if (preguntar)
                mensajes.responder(Respuesta::No);
            clic(control<QPushButton>(&w, "cmdImportar"));
            return true;
        };
        const QString total = QStringLiteral("Se eliminarán todos los registros existentes de la IPS que reporta");
        QVERIFY(correr({}, false));
        // mid(1) leaves out the question about the requirements, which opens each run.
        QCOMPARE(mensajes.textos().mid(1),
                 QStringList({total, "El archivo texto que se está intentando importar no contiene registros"}));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QByteArray muchas;
        const QByteArray linea = aWindows1252(persona("12345678").join(u'\t').left(40)) + "\r\n";
        // Builds 400000 blank lines. The first two bytes, which are the first line end, are then
        // replaced by a line with text and its own line end, so the number of lines stays the
        // same.
        for (int i = 0; i < 400000; ++i)
            muchas += "\r\n";
        muchas.replace(0, 2, linea);
        QVERIFY(correr(muchas, true));
        QCOMPARE(mensajes.textos().mid(1),
                 QStringList({total, "Se importarán 400000 registros del archivo plano. Está seguro de iniciar ?"}));
        muchas += "\r\n";
        // One line more than before. The server engine still asks, so an answer is queued for it;
        // the desktop engine refuses the file without a question.
        QVERIFY(correr(muchas, gConexion.esServidor()));
        if (gConexion.esServidor())
            QCOMPARE(mensajes.textos().last(),
                     QStringLiteral("Se importarán 400001 registros del archivo plano. Está seguro de iniciar ?"));
        else
            QCOMPARE(mensajes.textos().last(),
                     QStringLiteral("El archivo que intenta importar contiene demasiados registros, se recomienda "
                                    "importar maximo 400.000 registros"));
        // Compared after all three files, so a deletion in any of the runs would show.
        QCOMPARE(instantanea("AnexoTecnico_2_import"), antes);
        QCOMPARE(mensajes.sinRespuesta(), QStringList());
    }

    // ------------------------------------------------------------ inconsistency window

    void inconsistencias_data() { VK_DATOS_MOTORES(); }
    // The window is opened over rows staged beforehand, and one kind of inconsistency after
    // another is chosen in it. The rows belong to two users, which shows what is searched for
    // everybody (duplicates) and what for the current user alone (doses before birth).
    void inconsistencias()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo());
        QVERIFY(sql("UPDATE tblPrestador SET logInformanVac = TRUE"));
        // Two persons of different documents with the same names and birth date
        // (second surname Null), one of them with an apostrophe; a third person
        // without any dose (BLANCO1 filled).
        QStringList a = persona("12345678");
        // The apostrophe has to survive the query for the details and the filling of the print
        // table; put into SQL text without care, it would end the string early.
        a[8] = QStringLiteral("D'ALEMAN");
        // The copy keeps names and birth date, and just the type and number of the document
        // change, so both rows fall in one group.
        QStringList b = a;
        b[4] = QStringLiteral("TI");
        b[5] = QStringLiteral("1098765432");
        // The two rows belong to different users. The group of 2 found below shows that the search
        // for duplicates does not stop at the current user's rows.
        QVERIFY(stage(a, QStringLiteral("ANA")));
        QVERIFY(stage(b, QStringLiteral("BETO")));
        // Runs while the table holds only these two rows, so the third person, staged afterwards,
        // keeps the second surname. With Null in the column, a plain "=" would match no row, and
        // the details would come out empty.
        QVERIFY(sql("UPDATE AnexoTecnico_2_import SET Apellido2Vacunado = NULL"));
        QStringList sin = persona("87654321");
        sin[6] = QStringLiteral("SOLO");
        // Blanks the 79 fields from 30 to 108, the part of the line that holds the doses.
        for (int i = 30; i <= 108; ++i)
            sin[i] = QStringLiteral(" ");
        // Field 70 lies inside the blanked range, so it is filled after the loop. The person must
        // still be found without history, as this column is not a dose.
        sin[70] = QStringLiteral("X");
        QVERIFY(stage(sin, QStringLiteral("ANA")));
        // The same fault for two users and with different document numbers, so the listing can
        // show that it keeps to ANA's row, number 1.
        QVERIFY(sql("INSERT INTO AnexoTecnico_2_Err_import (NombreIps, TipoDocVacunado, NumDocVacunado, "
                    "DescripcionError, EDAD, TIPOEDAD, STRGUI) VALUES ('X', 'RC', '1', 'Fecha de vacuna BCG_1D < la "
                    "fecha de nacimiento', 1, 'A', 'ANA'), ('X', 'RC', '2', 'Fecha de vacuna BCG_1D < la fecha de "
                    "nacimiento', 1, 'A', 'BETO')"));

        MensajesGuionados mensajes;
        frmReporteInconsistenciasAnexos2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* imprimir = control<QPushButton>(&w, "cmdImprimir");
        QVERIFY(!imprimir->isEnabled());
        QVERIFY(!control<QGroupBox>(&w, "fraIPS")->isVisible());
        // Three staged rows give one name, and the X of the error rows is not in the list.
        QCOMPARE(control<QComboBox>(&w, "cmbIPS_2")->count(), 1);
        const QString pregunta = QStringLiteral("No ha seleccionado una Prestadora, por lo tanto se consultaran todas "
                                                "las inconsistencias en la base de datos. ¿Esta seguro de continuar?");
        // No: nothing queried.
        mensajes.responder(Respuesta::No);
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList{pregunta});
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("Verifique"));
        QVERIFY(!control<QGroupBox>(&w, "fraInconsistencias")->isVisible());
        // Yes (by Enter): one group of two rows; the caption counts groups.
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        control<QPushButton>(&w, "cmdConsultar")->setFocus();
        enter(&w);
        QCOMPARE(mensajes.textos(), QStringList{pregunta});
        auto* grid = control<QTableWidget>(&w, "grdDatos");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("D'ALEMAN"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("2"));
        QCOMPARE(control<QGroupBox>(&w, "fraInconsistencias")->title(),
                 QStringLiteral("Inconsistencias encontradas... 1"));
        // Its details, the Null second surname included.
        grid->setCurrentCell(0, 0);
        // Setting the current cell from code is not a click, so the slot is called directly once
        // the cell is in place.
        w.grdDatos_Click();
        auto* usrs = control<QGroupBox>(&w, "fraUsrs");
        QVERIFY(usrs->isVisible() && usrs->isEnabled());
        QCOMPARE(control<QTableWidget>(&w, "grdDetalles")->rowCount(), 2);
        // Every column of both grids as wide as Qt's own fit of its contents, so that no
        // text (the institution's name in NombreIps) wraps onto a second line.
        for (const char* nombre : {"grdDatos", "grdDetalles"}) {
            // sizeHintForColumn() is public in QAbstractItemView and protected in QTableView, so
            // it is called through a reference to the base class. It is virtual, and the table's
            // own computation still runs.
            const QAbstractItemView& vista = *control<QTableWidget>(&w, nombre);
            const QHeaderView* h = control<QTableWidget>(&w, nombre)->horizontalHeader();
            for (int k = 0; k < h->count(); ++k)
                QVERIFY2(h->sectionSize(k) >= vista.sizeHintForColumn(k),
                         qPrintable(QStringLiteral("%1 columna %2: %3 < %4")
                                        .arg(QLatin1String(nombre), h->model()->headerData(k, Qt::Horizontal).toString())
                                        .arg(h->sectionSize(k))
                                        .arg(vista.sizeHintForColumn(k))));
        }
        // The two spaces between D'ALEMAN and ANA are the empty place of the Null second surname.
        QCOMPARE(usrs->title(), QStringLiteral("Registros duplicados del usuario  D'ALEMAN  ANA  "));
        // The print: the user's rows of tmp_Dupli, the source's title.
        mensajes.limpiar();
        clic(imprimir);
        QCOMPARE(mensajes.textos(), QStringList{"Presione tecla para visualizar el reporte"});
        // The doubled apostrophe is SQL's way of writing one inside a string. The row must hold
        // the name with a single apostrophe and the size of the group, 2.
        QCOMPARE(contar("SELECT COUNT(*) FROM tmp_Dupli WHERE strGUI = 'ANA' AND APELLIDO1 = 'D''ALEMAN' AND CANT = 2"),
                 1);
        QCOMPARE(w.informe().formula(2), QStringLiteral("TITULO_FUENTE_DUPLICIDAD = 'DUPLICIDADES EN ANEXO2 IMPORTADO'"));
        QVERIFY(w.informe().archivo().endsWith(QLatin1String("rpAnexo2_Duplicidades.rpt")));
        bool ok = false;
        QVERIFY(w.informe().texto(&ok).contains(QLatin1String("D'ALEMAN")));
        QVERIFY(ok);

        // An institution chosen through its department and municipality: no question.
        mensajes.limpiar();
        // The lists are chosen from the top down, as each one is filled from the choice before it.
        // Choosing the municipality also sets the global gCodMpioInst, checked here before the
        // institution is chosen.
        QVERIFY(escoger(control<QComboBox>(&w, "cmbDpto"), QStringLiteral("ANTIOQUIA")));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbMpio"), QStringLiteral("MEDELLIN")));
        QCOMPARE(gCodMpioInst, QStringLiteral("001"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList());
        QCOMPARE(grid->rowCount(), 1);
        // The generated annex is empty.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcionFuente_0"), Qt::LeftButton, {}, QPoint(6, 6));
        // The rejected rows belong to imports, so this kind cannot be chosen while the generated
        // annex is the source.
        QVERIFY(!control<QRadioButton>(&w, "optOpcion_3")->isEnabled());
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos().last(), QStringLiteral("En su base de datos No existen Anexos2 generados"));
        QVERIFY(!imprimir->isEnabled());
        // Back to the imported annex before the other kinds are tried, since the generated one has
        // no rows to find.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcionFuente_1"), Qt::LeftButton, {}, QPoint(6, 6));

        // Without history: the row whose doses are all blank; the other two have dates.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcion_1"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(!control<QGroupBox>(&w, "fraUsrs")->isVisible());
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("87654321"));
        QCOMPARE(control<QGroupBox>(&w, "fraInconsistencias")->title(),
                 QStringLiteral("Inconsistencias encontradas... 1"));

        // Dose before birth: the user's rows only.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcion_2"), Qt::LeftButton, {}, QPoint(6, 6));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdConsultar"));
        // Two rows have this fault, and the one of BETO, with number 2, is left out.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("1"));
        clic(imprimir);
        QCOMPARE(contar("SELECT COUNT(*) FROM tmpAnexos2FechaVacMenorFechaNac WHERE strGUI = 'ANA'"), 1);

        // Rejected rows: none for the imported institution.
        QTest::mouseClick(control<QRadioButton>(&w, "optOpcion_3"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(control<QGroupBox>(&w, "fraIPS")->isVisible());
        QVERIFY(!control<QGroupBox>(&w, "fraInstitucion")->isVisible());
        mensajes.limpiar();
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList{"Debe seleccionar la IPS responsable de la información importada"});
        // The institution has staged rows but no rejected ones: the two error rows carry the name
        // X.
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS_2"), kIpsTexto));
        mensajes.limpiar();
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros rechazados para la IPS seleccionada"});
        // A print after a change of kind prints nothing.
        mensajes.limpiar();
        clic(imprimir);
        QCOMPARE(mensajes.textos(), QStringList());
        QCOMPARE(mensajes.sinRespuesta(), QStringList());
    }

    // 40,000 persons without history are printed whole.
    void muchasFilas_data() { VK_DATOS_MOTORES(); }
    // Works without the window: rows are staged, the query is built and the table for the print is
    // filled from it, where a limit on the number of rows would show as a lower count.
    void muchasFilas()
    {
        VK_ABRIR_MOTOR(bd);
        QStringList sin = persona("0");
        for (int i = 30; i <= 108; ++i)
            sin[i] = QStringLiteral(" ");
        QList<QVariantList> filas;
        for (int i = 0; i < 40000; ++i) {
            // Starting at 10000000 keeps the numbers at eight digits, up to 10039999, and makes
            // each person's different. The other fields stay the same.
            sin[5] = QString::number(10000000 + i);
            filas << ValoresStaging(LeerLineaAnexo2(sin.join(u'\t')), gUsuario);
        }
        // The 40000 rows go in with a single call, in the same order of columns as in stage().
        QVERIFY(gConexion.insertarFilas(QStringLiteral("AnexoTecnico_2_import"),
                                        ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")}, filas));
        const ModUsrVacunacion::CondicionSql lista =
            ConsultaInconsistenciasAnexo2(TipoInconsistencia::SinHistoria, true, {}, {});
        // Fills the user's table from the condition built above. If it fails, the text of Err() is
        // shown, as the count below would not tell the reason.
        QVERIFY2(LlenarTablaInconsistencias(TipoInconsistencia::SinHistoria, lista), qPrintable(Err().descripcion));
        QCOMPARE(contar("SELECT COUNT(*) FROM tmpUsrsSinHistoria WHERE strGUI = 'ANA'"), 40000);
    }
};

QTEST_MAIN(TstFrmImportarAnexo2)
#include "tst_frmImportarAnexo2.moc"
