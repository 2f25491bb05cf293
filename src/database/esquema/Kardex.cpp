// Kardex: the lots each institution holds per sector, their movements with the
// running balances, and the minimum and current stock per institution.
#include "Esquema.h"

namespace vk::esquema {

namespace {
const QStringList kLoteMovimiento{"strCodPrestador", "strCodProd", "strNroLote", "strSector"};
const QStringList kLoteEncabezado{"strCodPrestador", "strCodProducto", "strNroLote", "strSector"};
}

void tablasKardex(QList<Tabla>& t)
{
    // One lot of one product (a biological "B" or a syringe "J") at one
    // institution in one sector ("O"/"P"). Column order is the one of the lot
    // writer and of the lot file. The product may be of either catalogue, and the
    // producer may be left empty, so neither is a reference; presentation and
    // form hold "00" for none.
    t.append(Tabla("tblKardeencabeinst")
                 .texto("strCodPrestador", 12, true)
                 .texto("strCodProducto", 11, true)
                 .texto("strCodPresen", 4)
                 .largo("intCantiPresen")
                 .texto("strCodformaprod", 4)
                 .texto("strNroLote", 15, true)
                 .texto("strTipoInsumo", 1)
                 .logico("logBiolPrell")
                 .texto("strCodlab", 15)
                 .texto("dtmFechaVenc", 10)
                 .texto("dtmFechaRecep", 10)
                 .moneda("intValorUni")
                 .texto("strSector", 1, true)
                 .largo("lngCantiActual")
                 .pk(kLoteEncabezado)
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .fk({"strCodPresen"}, "tblTiposPresentacionBiol", {"strcodpresent"})
                 .fk({"strCodformaprod"}, "tblFormasInsumos", {"strCodForma"})
                 .indice({"strCodPrestador", "strTipoInsumo", "strSector"})
                 .indice({"strCodPrestador", "strCodProducto", "strSector"})
                 .indice({"strNroLote"})
                 .indice({"strCodProducto"})
                 // The lots stored without a sector, which every load of the month
                 // closing looks for (to repair them first): nearly always none, so
                 // the index is nearly empty and the search costs next to nothing.
                 // It holds the whole key, which makes the search read nothing else.
                 .indiceParcial({"strCodPrestador", "strCodProducto", "strNroLote", "strSector"},
                                "strSector NOT IN ('O', 'P')"));

    // Movements of a lot, numbered 1, 2, 3… per lot. The recalculation renumbers
    // them in place and must tell apart movements that share a number, so the
    // lot and consecutive are not unique and each row has its own identity.
    t.append(Tabla("tblKardMoviInst")
                 .texto("strCodPrestador", 12, true)
                 .texto("strCodProd", 11, true)
                 .texto("strNroLote", 15, true)
                 .texto("strCodLab", 15)
                 .texto("strFechamov", 10)
                 .texto("strCodTipomovi", 2)
                 .largo("lngCantiuni")
                 .moneda("lngValorUni")
                 .real("lngSaldoUni")
                 .moneda("lngSaldoValor")
                 .texto("strPersonaMovi", 50)
                 .largo("lngConsecutivo")
                 .texto("strObservaciones", 200)
                 .texto("strSector", 1, true)
                 .texto("dtmFechaSistema", 10)
                 .autonumerico("lngIdMovimiento")
                 .fk(kLoteMovimiento, "tblKardeencabeinst", kLoteEncabezado)
                 .fk({"strCodTipomovi"}, "tblTiposMovto", {"strcodTipoMov"})
                 .indice({"strCodPrestador", "strSector", "strCodProd", "strNroLote", "lngConsecutivo"})
                 .indice({"strCodPrestador", "strSector", "strFechamov"})
                 .indice({"strCodProd"})
                 .indice({"strCodTipomovi"})
                 // The movements of an institution and sector whose date begins with
                 // a year and month, found as a range of bytes: the server's own
                 // order of text follows its collation, in which such a range need
                 // not be a prefix, so the date is indexed byte by byte there (the
                 // desktop engine's order is the bytes' already).
                 .indiceServidor("ix_tblKardMoviInst_fecha_bytes",
                                 {"strCodPrestador", "strSector", "strFechamov text_pattern_ops"}));

    // Minimum and current stock of a product (either kind) per institution.
    t.append(Tabla("tblInsumos_CantiMinXIPS")
                 .texto("strCodPrestador", 12, true)
                 .texto("strCodInsumo", 11, true)
                 .largo("lngCantMinima_Ofi")
                 .largo("lngCantMinima_Pri")
                 .largo("lngCantiActual_Ofi")
                 .largo("lngCantiActual_Pri")
                 .texto("strTipoInsumo", 1, true)
                 .pk({"strCodPrestador", "strCodInsumo"})
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .indice({"strCodInsumo"}));
}

}  // namespace vk::esquema
