#pragma once
// The adjustment of service records: the procedure rows (tblRips_Procedim) of one
// institution, regime, insurer and date that lack an invoice number or a value, or
// whose number or value is to be corrected; the writing of the new number or value
// into those rows and into the matching doses (tblHistoria_Vac); and the amounts of
// the invoices (tblRips_Facturas) they belong to.
//
// Free of widgets: the adjustment window fills the request from its boxes and
// shows the outcome. Nothing here shows a message; a failure leaves its reason in
// Err().
#include <QList>
#include <QString>
#include <QStringList>

namespace vk::AjusteRips {

// What the window's choices say about the records to list.
struct Seleccion {
    QString ips;      // strCodPrestador
    QString regimen;  // strCodTipoUsr
    QString admin;    // strCodAdmin
    QString dia, mes, ano;  // the date exactly as the three boxes hold it
    bool incompletos = true;  // reason "Datos incompletos" (else "Error en datos")
    bool factura = true;      // datum "Número de Factura" (else "Valor del procedimiento")

    // "dd/MM/yyyy" as the service records store it, and "yyyy/MM/dd", from the boxes.
    QString fechaRips() const { return dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano; }
    QString fechaDosis() const { return ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia; }
};

// The columns of one listed record, in the order of the grid (column 0 of the grid
// is its row selector): the datum being adjusted first, the other datum sixth.
enum Columna {
    ColDato = 1, ColIps, ColTipoId, ColNumDoc, ColFechaProc, ColOtroDato, ColCodVac, ColTipoAplic, ColNumAplic,
    ColCodBiol, ColCodProc, ColValorAnt, ColNumFacAnt, NumColumnas
};
// The column names the grid's header shows for a datum.
QStringList nombresColumnas(bool factura);

struct Registro {
    QString valores[NumColumnas];  // by Columna; [0] unused
    const QString& operator[](int c) const { return valores[c]; }
    QString& operator[](int c) { return valores[c]; }
};

// The criterion of the reason and datum: records without an invoice number (NULL
// or ''), with the value exactly '0', with an invoice number, with a value other
// than '0' (an empty one included, NULL not). Without segunMotivo: the records that
// carry an invoice number, whatever the options.
QString Crear_tmp_Rips(bool segunMotivo, const Seleccion& s);

// The records of the selection dated on its date, in a fixed order (document type,
// document, procedure, vaccine). False on a failure.
bool Cargar_Registros(const Seleccion& s, QList<Registro>& registros);

// One run of "&Actualizar".
struct Solicitud {
    Seleccion seleccion;
    QString nomIps;    // the institution's name as its list shows it
    QString nitIps;    // its tax number
    QString nomAdmin;  // the insurer's name as its list shows it
    bool todos = false;    // one value for every record (else each its own cell)
    QString valorTodos;    // the value for every record
    // The listed records, column 1 holding what the user left in the cell.
    QList<Registro> registros;
};

// A value written in value mode reads as a number (blanks around it aside).
bool valorNumerico(const QString& texto);

// Writes every record that takes a value (under "Uno a uno" those whose cell is not
// empty) into its service record and its dose, then sets the amount of every
// invoice the run wrote to (and, for a new invoice number, of the invoice the
// record had before) to the sum of the values of all its service records, creating
// a missing invoice dated on the selection's date. All in one transaction: on a
// failure nothing is left written.
bool Aplicar(const Solicitud& s);

// The amount of an invoice: the sum of the values of every service record of the
// institution, insurer and invoice number, whatever its date or regime (an empty
// value counts 0), as plain decimal text. False when a value is not a number.
bool TotalFactura(const QString& ips, const QString& admin, const QString& numFac, QString& total);

}  // namespace vk::AjusteRips
