#pragma once
// What the files of the monthly-summary window share: the state of a movement tab
// and the small helpers of its lists, boxes, grids and messages. Only the
// window's own files include this.
#include "Conexion.h"
#include "Mensajes.h"
#include "frmResumenMensual.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTableWidget>

namespace vk {

namespace AyudasResumenMensual {

inline const QString kPreguntaCorrectos = QStringLiteral("¿ Todos los datos suministrados están correctos ?");
inline const QString kVerifique = QStringLiteral("VERIFIQUE");

inline QString ubicacion(const char* rutina)
{
    return QStringLiteral("frmResumenMensual(%1)").arg(QLatin1String(rutina));
}

inline void critico(const QString& texto, QWidget* foco = nullptr)
{
    MsgBox(texto, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

inline QString codigo(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

inline bool vacia(const QComboBox* lista)
{
    return lista->currentText().isEmpty();
}

inline void pintarFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// Shows `texto` in a list that holds it; an empty text clears the choice.
inline void mostrarTexto(QComboBox* lista, const QString& texto)
{
    lista->setCurrentIndex(texto.isEmpty() ? -1 : lista->findText(texto));
}

inline QString textoCelda(const QTableWidget* g, int f, int c)
{
    const QTableWidgetItem* it = g->item(f, c);
    return it ? it->text() : QString();
}

inline void llenarGrilla(QTableWidget* g, const QStringList& titulos, const Filas& filas)
{
    g->clearContents();
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int j = 0; j < titulos.size(); ++j) {
            auto* it = new QTableWidgetItem(filas[i].valor(j).toString());
            if (j > 0)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(i, j, it);
        }
}

}  // namespace AyudasResumenMensual

// One movement tab: biologicals ("B") or syringes ("J"), twins but for these.
struct frmResumenMensual::Movimiento {
    QString tipo, tabla, colAno, colMes, colProducto, colSector;
    QString catalogo, catCodigo, catNombre, tituloProducto;
    QString proceso;
    int reporte = 0;
    QString tituloReporte, msgProcedencia, msgProducto, msgPregunta, msgEliminado, msgGrabado;
    QComboBox* cmbProducto{};
    QRadioButton *optOfi{}, *optNoOfi{};
    QLineEdit* cajas[6]{};  // saldo anterior, entradas, distribuidas, aplicadas, perdidas, saldo actual
    QTableWidget* grid{};
    QPushButton *cmdGrabar{}, *cmdEliminar{}, *cmdReporte{};
    QString codigo;  // the chosen product
    QString sector() const { return optNoOfi->isChecked() ? QStringLiteral("P") : QStringLiteral("O"); }
};

}  // namespace vk
