object FrmFormaReporte50: TFrmFormaReporte50
  Caption = 'Reporte'
  Visible = False
  object QCKReporte: TQuickRep
    Page.Orientation = poPortrait
  end
  object QRLblDescripcion: TQRLabel
    Caption = 'Descripci'#243'n'
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
  end
end
