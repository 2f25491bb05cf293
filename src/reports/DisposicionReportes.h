#pragma once
// The layout of the report window per report number, as data: which fields of the
// geographic frame it shows and in which rows, which frames (and loose label and
// list pairs) it shows and where in the grid, which frame captions are bold or
// reworded, the keyboard order, and whether the bound user's institution locks it.
// The window lays these out with Qt layouts; nothing is placed by coordinates.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vk {

struct CeldaDisposicion {
    QString nombre;  // a frame ("fraPeriodo") or a list with its label ("cmbBiol")
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    bool oculta = false;  // placed, but waiting hidden for an option to show it
};

struct DisposicionReporte {
    QList<QStringList> geografia;   // rows of the geographic frame (lists, "fraZona", "txtAño_Prog" …)
    QList<CeldaDisposicion> celdas;  // the frames below it
    QStringList tabulacion;          // keyboard order, first to last
    QStringList negritas;            // frame and label captions in bold
    QMap<QString, QString> titulos;  // captions reworded (frames, labels, options "optTipoU_1")
    QStringList ocultas;             // option buttons hidden ("optFormaEvalua_1")
    bool bloqueo = false;            // the bound user's institution applies
    bool deDiseno = false;           // no layout of its own (the design one)
};

// The layout of the number (111 … 114 take 11's, 12, 121 and 131 take 13's, the
// missing-summary variants 45's or 46's). A number without one gets the design layout.
DisposicionReporte disposicionReporte(int numero);

// The numbers whose request carries the bound user's institution.
bool reporteConBloqueo(int numero);

}  // namespace vk
