/*
 * Builds a dialog that reads one month's readings on construction and turns them into a chart only
 * when the drawing button is pressed. The base class does the work; the two derived classes at the
 * end differ only in the Diseno they hand it. The constructor fills filas_ and hides the header,
 * chart and print button; dibujar reveals them and builds the chart, and imprimir paints a picture
 * of the window on a page. Drawing again reuses the same rows, so readings saved meanwhile need a
 * new window.
 */
#include "frmgraf.h"

#include "ErrorActual.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Version.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValueAxis>

namespace vk {

namespace {

// One printer hook serves the whole process; returning a reference lets the setter below replace
// what imprimir will call.
std::function<void(QPrinter&)>& preparador()
{
    static std::function<void(QPrinter&)> p;
    return p;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, Qt::Alignment a, bool negrita = false)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(a);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Gives positive limits an explicit plus sign for the legend: 8 becomes "+8", while -15 stays
// "-15" and 0 stays "0".
QString signo(double v)
{
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

}  // namespace

void establecerImpresoraGraficas(std::function<void(QPrinter&)> preparar)
{
    preparador() = std::move(preparar);
}

// d_ copies the pointers of the Diseno, not their characters, and dibujar and imprimir read them
// later, so the strings must outlive the window; the literals passed by the derived classes do.
VentanaGraficaTemperatura::VentanaGraficaTemperatura(const Diseno& d, const EquipoGrafica& equipo, const QString& ano,
                                                     const QString& mes, QWidget* parent)
    : QDialog(parent), d_(d)
{
    setObjectName(QLatin1String(d.nombre));
    setWindowTitle(QString::fromUtf8(d.titulo));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* lay = new QVBoxLayout(this);

    // Header block.
    fraEncabezado_ = new QFrame(this);
    fraEncabezado_->setObjectName(QStringLiteral("fraEncabezado"));
    fraEncabezado_->setFrameShape(QFrame::StyledPanel);
    auto* enc = new QGridLayout(fraEncabezado_);
    auto* logo = new QLabel(fraEncabezado_);
    logo->setObjectName(QStringLiteral("pic_Logo"));
    logo->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(40, 40));
    enc->addWidget(logo, 0, 0, 3, 1);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Vakelor", QStringLiteral("Vakelor ") + versionPrograma(),
                            Qt::AlignLeft | Qt::AlignVCenter, true),
                   0, 1);
    lblFechaHoy_ = etiqueta(fraEncabezado_, "lbl_FechaHoy", QString(), Qt::AlignRight | Qt::AlignVCenter);
    enc->addWidget(lblFechaHoy_, 0, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Titulo", QString::fromUtf8(d.tituloHoja), Qt::AlignCenter, true), 1, 1,
                   1, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_pais_dpto", equipo.pais + QStringLiteral(" - ") + equipo.depto,
                            Qt::AlignCenter),
                   2, 1, 1, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Mpio", equipo.mpio, Qt::AlignCenter), 3, 1, 1, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Ips", equipo.ips, Qt::AlignCenter), 4, 1, 1, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Equipo", QStringLiteral("Equipo: ") + equipo.nomEquipo,
                            Qt::AlignCenter),
                   5, 1, 1, 2);
    enc->addWidget(etiqueta(fraEncabezado_, "lbl_Fecha",
                            QStringLiteral("Mes") + QLatin1Char(' ') + mes + QLatin1Char(' ') + QStringLiteral("de") +
                                QLatin1Char(' ') + ano,
                            Qt::AlignRight | Qt::AlignVCenter),
                   6, 2);
    enc->setColumnStretch(1, 1);
    lay->addWidget(fraEncabezado_);

    chrGrafica_ = new QChartView(this);
    chrGrafica_->setObjectName(QStringLiteral("chrGrafica"));
    chrGrafica_->setRenderHint(QPainter::Antialiasing);
    chrGrafica_->setMinimumSize(700, 490);
    lay->addWidget(chrGrafica_, 1);

    fraBotones_ = new QFrame(this);
    fraBotones_->setObjectName(QStringLiteral("fraBotones"));
    auto* bot = new QHBoxLayout(fraBotones_);
    bot->addStretch(1);
    auto* cmdDibujar = new QPushButton(QString::fromUtf8(d.textoBoton), fraBotones_);
    cmdDibujar->setObjectName(QLatin1String(d.boton));
    cmdImprimir_ = new QPushButton(QStringLiteral("&Imprimir"), fraBotones_);
    cmdImprimir_->setObjectName(QStringLiteral("cmdImprimir"));
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Regresar"), fraBotones_);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdDibujar, cmdImprimir_, cmdCancelar}) {
        // Push buttons in a dialog are auto-default, so without this the Enter key could press one
        // of them.
        b->setAutoDefault(false);
        bot->addWidget(b);
    }
    lay->addWidget(fraBotones_);
    connect(cmdDibujar, &QPushButton::clicked, this, &VentanaGraficaTemperatura::dibujar);
    connect(cmdImprimir_, &QPushButton::clicked, this, &VentanaGraficaTemperatura::imprimir);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the month's rows are read now; the chart waits for the drawing button.
    fraEncabezado_->hide();
    chrGrafica_->hide();
    // Printing stays out of reach until dibujar has put a chart in the view.
    cmdImprimir_->hide();
    filas_ = ModRedFrio::LecturasGrafica(equipo.codIPS, equipo.codEquipo, ano, mes, &consultaBien_);
    if (!consultaBien_)
        Mostrar_Error(QString::fromUtf8(d.ubicacionDibujo));
    resize(900, 800);
}

VentanaGraficaTemperatura::~VentanaGraficaTemperatura() = default;

// Before the first drawing this is the view's own initial chart; afterwards the pointer holds only
// until the next dibujar, which deletes the chart it replaces.
QChart* VentanaGraficaTemperatura::grafica() const
{
    return chrGrafica_->chart();
}

void VentanaGraficaTemperatura::dibujar()
{
    lblFechaHoy_->setText(QStringLiteral("Fecha Reporte: ") + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // With no rows the window closes instead of showing empty axes; the freezing design shows a
    // message first, the refrigeration design closes silently.
    if (filas_.isEmpty()) {
        if (d_.avisarSinLecturas)
            MsgBox(QStringLiteral("Este equipo no tiene temperaturas registradas"), Icono::Critico);
        reject();
        return;
    }
    cmdImprimir_->show();
    fraEncabezado_->show();
    chrGrafica_->show();

    // One point per row in query order, at most a month of two shifts; a
    // placeholder has no value and draws no point.
    const int n = int(qMin<qsizetype>(filas_.size(), 62));
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral(" GRAFICA DE TEMPERATURA "));
    auto* lecturas = new QLineSeries(chart);
    lecturas->setName(QStringLiteral("Temperatura"));
    lecturas->setPointsVisible(true);
    QPen pen(QColor(0x1F, 0x4E, 0x9A));
    pen.setWidth(2);
    lecturas->setPen(pen);
    auto* ejeX = new QCategoryAxis(chart);
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    ejeX->setLabelsAngle(-90);
    // The axis has one unit per row, so 62 rows give a range of 0 to 62.
    ejeX->setRange(0, n);
    QFont letra = ejeX->labelsFont();
    letra.setPointSizeF(6.5);
    ejeX->setLabelsFont(letra);
    // Each row owns one unit slot with its point in the middle, and a day's category ends after
    // its last row. Rows of days 1, 1, 2, 2 put points at 0.5, 1.5, 2.5 and 3.5, with categories
    // ending at 2 and 4. The test for the last row comes first so that the look at the next row
    // never passes the end of the list.
    for (int i = 0; i < n; ++i) {
        const ModRedFrio::PuntoGrafica& p = filas_[i];
        if (p.valor.isValid() && ModRedFrio::EsTemperatura(p.valor.toString()))
            lecturas->append(i + 0.5, p.valor.toString().toDouble());
        // A day's category spans its rows (two shifts).
        if (i + 1 == n || filas_[i + 1].dia != p.dia)
            ejeX->append(QStringLiteral("Dia") + p.dia, i + 1);
    }
    chart->addSeries(lecturas);
    auto* ejeY = new QValueAxis(chart);
    ejeY->setRange(d_.minimo, d_.maximo);
    // One tick per degree, both ends included: -10 to 20 gives 31 ticks, and so does -25 to 5.
    ejeY->setTickCount(int(d_.maximo - d_.minimo) + 1);
    ejeY->setLabelFormat(QStringLiteral("%.0f"));
    ejeY->setLabelsFont(letra);
    ejeY->setTitleText(QStringLiteral("°C"));
    // Every degree keeps its label: the chart gives them room rather than eliding them.
    ejeY->setTruncateLabels(false);
    ejeX->setTruncateLabels(false);
    chart->addAxis(ejeX, Qt::AlignBottom);
    chart->addAxis(ejeY, Qt::AlignLeft);
    // A series can be attached only to an axis its chart already holds, so addSeries and addAxis
    // come first.
    lecturas->attachAxis(ejeX);
    lecturas->attachAxis(ejeY);
    // Each limit is a two-point series from 0 to n at a constant height, so it crosses the full
    // width and gets its own legend entry. It shares the axes of the readings; without them it
    // would not be placed on the same scale.
    for (double limite : d_.limites) {
        auto* linea = new QLineSeries(chart);
        linea->setName(QStringLiteral("Límite ") + signo(limite));
        linea->append(0, limite);
        linea->append(n, limite);
        QPen p(QColor(0xE0, 0x8A, 0x00));
        p.setWidth(2);
        p.setStyle(Qt::DashLine);
        linea->setPen(p);
        chart->addSeries(linea);
        linea->attachAxis(ejeX);
        linea->attachAxis(ejeY);
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(true);
    // setChart takes ownership of the new chart and releases the old one to the caller, so the old
    // one must be deleted here, after the exchange, or each drawing would leak a chart.
    QChart* antes = chrGrafica_->chart();
    chrGrafica_->setChart(chart);
    delete antes;
}

void VentanaGraficaTemperatura::imprimir()
{
    fraBotones_->hide();
    // Lets the layout react to the hidden button row before grab() takes the picture.
    procesarEventosFueraDeTransaccion();
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    // The hook runs before begin(), which starts the print job; output settings such as a file
    // name must be in place by then.
    if (preparador())
        preparador()(impresora);
    QPainter p;
    bool ok = p.begin(&impresora);
    if (ok) {
        const QPixmap foto = grab();
        const QRect pagina = p.viewport();
        // Scales the picture to the largest size that fits the page without distortion. A 900 by
        // 800 picture on a 4000 by 3000 page becomes 3375 by 3000, placed at the top left.
        const QSize tam = foto.size().scaled(pagina.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(pagina.topLeft(), tam), foto);
        ok = p.end();
    } else {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay una impresora disponible"));
    }
    // The buttons return on success and on failure alike, before any error message appears.
    fraBotones_->show();
    // A failed print closes the window after the message; a successful one leaves it open for
    // another print or drawing.
    if (!ok) {
        Mostrar_Error(QString::fromUtf8(d_.ubicacionImpresion));
        reject();
    }
}

// Refrigeration: axis from -10 to 20, with limit lines at 8 and 2.
frmgraf::frmgraf(const EquipoGrafica& equipo, const QString& ano, const QString& mes, QWidget* parent)
    : VentanaGraficaTemperatura({"frmgraf", "Gráfica de temperatura - refrigeración",
                                 "CONTROL DE TEMPERATURA - REFRIGERACION", "cmdMPG", "&Ver gráfica  ", -10, 20, {8, 2},
                                 false, "frmGraf(cmdMPG_click)", "frmGraf(cmdImprimir_Click)"},
                                equipo, ano, mes, parent)
{
}

// Freezing: axis from -25 to 5, with a single limit line at -15.
frmgrafcon::frmgrafcon(const EquipoGrafica& equipo, const QString& ano, const QString& mes, QWidget* parent)
    : VentanaGraficaTemperatura({"frmgrafcon", "Gráfica de temperatura - congelación",
                                 "CONTROL DE TEMPERATURA - CONGELACION", "cmdMPG2", "&Ver gráfica ", -25, 5, {-15}, true,
                                 "frmGrafcon(cmdMPG2_click)", "frmGrafCon(cmdImprimir_click)"},
                                equipo, ano, mes, parent)
{
}

}  // namespace vk
