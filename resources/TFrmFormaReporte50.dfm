object FrmFormaReporte50: TFrmFormaReporte50
  Left = 0
  Top = 0
  Caption = 'FrmFormaReporte50'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Font.Style = []
  Scaled = False
  Visible = False
  OnCreate = FormCreate
  object QCKReporte: TQuickRep
    Page.PaperSize = Letter
    Page.Orientation = poPortrait
    Page.Width = 215.9
    Page.Length = 279.4
    Page.TopMargin = 10
    Page.BottomMargin = 10
    Page.LeftMargin = 10
    Page.RightMargin = 10
    Page.Columns = 1
    Page.ColumnSpace = 0
    Page.Continuous = False
    Page.Ruler = False
    Units = MM
    Zoom = 100
    SnapToGrid = True
    Options = [FirstPageHeader, LastPageFooter]
    PrintIfEmpty = False
    PrinterSettings.Copies = 1
    PrinterSettings.OutputBin = First
    PrinterSettings.Duplex = False
    PrinterSettings.FirstPage = 0
    PrinterSettings.LastPage = 0
    PrinterSettings.UseStandardprinter = False
    PrinterSettings.UseCustomBinCode = False
    PrinterSettings.CustomBinCode = 0
    PrinterSettings.ExtendedDuplex = False
    PrinterSettings.UseCustomPaperCode = False
    PrinterSettings.CustomPaperCode = 0
    PrinterSettings.PrintMetaFile = False
    PrinterSettings.PrintQuality = 0
    PrinterSettings.Collate = 0
    PrinterSettings.ColorOption = 0
    PrevFormStyle = fsNormal
    PreviewInitialState = wsNormal
    PreviewWidth = 500
    PreviewHeight = 500
    PreviewLeft = 0
    PreviewTop = 0
    PrevInitialZoom = qrZoomToFit
    PreviewDefaultSaveType = stQRP
    Font.Name = 'Arial'
    Font.Size = 10
    Font.Style = []
    Functions.Strings = (
      'PAGENUMBER'
      'COLUMNNUMBER'
      'REPORTTITLE')
    Functions.DATA = (
      '0'
      '0'
      '''''')
    BeforePrint = QCKReporteBeforePrint
    object PageHeaderBand1: TQRBand
      BandType = rbPageHeader
      Width = 195.8
      Height = 24.6
      Color = clWhite
      object QRDBImgBMP_REPO: TQRDBImage
        Left = 0.5
        Top = 0.3
        Width = 19.8
        Height = 22.8
        DataSet = QryEmpresa
        DataField = 'BMP_REPO'
        Center = True
        Stretch = True
      end
      object QRDBTxtNOM_EMPR: TQRDBText
        Left = 21.2
        Top = 4.0
        Width = 24.3
        Height = 4.8
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        DataSet = QryEmpresa
        DataField = 'NOM_EMPR'
        Font.Name = 'Times New Roman'
        Font.Size = 11
        Font.Style = [fsBold]
      end
      object QRSysDatReportTitle: TQRSysData
        Left = 21.2
        Top = 9.3
        Width = 18.3
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Data = qrsReportTitle
        Font.Name = 'Times New Roman'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object QRLblDescripcion: TQRLabel
        Left = 22.0
        Top = 13.8
        Width = 31.5
        Height = 3.7
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Descripcion Informe    '
        Font.Name = 'Times New Roman'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object QRLblNIT: TQRLabel
        Left = 116.7
        Top = 4.8
        Width = 6.1
        Height = 3.7
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'NIT:'
        Font.Name = 'Times New Roman'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object QRDBTxtNIT_EMPR: TQRDBText
        Left = 124.4
        Top = 4.8
        Width = 14.8
        Height = 3.7
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        DataSet = QryEmpresa
        DataField = 'NIT_EMPR'
        Font.Name = 'Times New Roman'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object QRLblPagina: TQRLabel
        Left = 174.9
        Top = 1.3
        Width = 8.5
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'P'#225'gina:'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
      object QRSysDatPagina: TQRSysData
        Left = 183.9
        Top = 1.3
        Width = 10.0
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Data = qrsPageNumber
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
      object QRLblFecha: TQRLabel
        Left = 174.9
        Top = 5.3
        Width = 8.5
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Fecha:'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
      object QRSysDatFecha: TQRSysData
        Left = 183.9
        Top = 5.3
        Width = 10.0
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Data = qrsDate
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
      object QRLblHora: TQRLabel
        Left = 174.9
        Top = 9.3
        Width = 8.5
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Hora:'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
      object QRSysDatHora: TQRSysData
        Left = 183.9
        Top = 9.3
        Width = 10.0
        Height = 3.0
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Data = qrsTime
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = []
      end
    end
    object ColumnHeaderBand1: TQRBand
      BandType = rbColumnHeader
      Width = 195.8
      Height = 13.2
      Color = clWhite
      object QRShpLineaSuperior: TQRShape
        Left = 0
        Top = 0.3
        Width = 198.4
        Height = 0.8
        Shape = qrsHorLine
        Pen.Width = 3
      end
      object QRShpLineaInferior: TQRShape
        Left = 0
        Top = 9.5
        Width = 198.4
        Height = 0.8
        Shape = qrsHorLine
        Pen.Width = 3
      end
      object QRLblACT_USUA: TQRLabel
        Left = 136.5
        Top = 3.7
        Width = 11.6
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Usuario'
        Font.Name = 'MS Sans Serif'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblACT_HORA: TQRLabel
        Left = 156.4
        Top = 3.7
        Width = 7.4
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Hora'
        Font.Name = 'MS Sans Serif'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblACT_ESTA: TQRLabel
        Left = 190.2
        Top = 3.7
        Width = 5.0
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Op.'
        Font.Name = 'MS Sans Serif'
        Font.Size = 8
        Font.Style = []
      end
    end
    object DetailBand1: TQRBand
      BandType = rbDetail
      Width = 195.8
      Height = 6.1
      Color = clWhite
      object QRDBTxtACT_USUA: TQRDBText
        Left = 136.0
        Top = 0.3
        Width = 19.6
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        AutoSize = False
        Font.Name = 'Arial'
        Font.Size = 10
        Font.Style = []
      end
      object QRDBTxtACT_HORA: TQRDBText
        Left = 155.8
        Top = 0.3
        Width = 34.4
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        AutoSize = False
        Font.Name = 'Arial'
        Font.Size = 10
        Font.Style = []
      end
      object QRDBTxtACT_ESTA: TQRDBText
        Left = 190.2
        Top = 0.3
        Width = 5.0
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        AutoSize = False
        Font.Name = 'Arial'
        Font.Size = 10
        Font.Style = []
      end
    end
    object SummaryBand1: TQRBand
      BandType = rbSummary
      Width = 195.8
      Height = 7.7
      Color = clWhite
      object QRLblRegistros: TQRLabel
        Left = 113.8
        Top = 1.3
        Width = 50.0
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'N'#250'mero de Registros de Detalle:'
        Font.Name = 'Arial'
        Font.Size = 10
        Font.Style = []
      end
      object QRSysDatRegistros: TQRSysData
        Left = 166.2
        Top = 1.3
        Width = 20.0
        Height = 4.2
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Data = qrsDetailCount
        Font.Name = 'Arial'
        Font.Size = 10
        Font.Style = []
      end
    end
    object PageFooterBand1: TQRBand
      BandType = rbPageFooter
      Width = 195.8
      Height = 10.8
      Color = clWhite
      object QRLblMorvex: TQRLabel
        Left = 3.2
        Top = 1.9
        Width = 11.9
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'MorveX:'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblNomProg: TQRLabel
        Left = 17.5
        Top = 1.9
        Width = 15.3
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Programa '
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblUsuario: TQRLabel
        Left = 40.5
        Top = 1.9
        Width = 13.6
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Usuario:'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblNomUsua: TQRLabel
        Left = 56.6
        Top = 1.9
        Width = 23.8
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Nombre Usuario'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblFFecha: TQRLabel
        Left = 95.2
        Top = 1.9
        Width = 23.8
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Formato Fecha:'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRLblForFecha: TQRLabel
        Left = 123.0
        Top = 1.9
        Width = 22.1
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Formato Fecha'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = []
      end
      object QRTolvane: TQRLabel
        Left = 163.2
        Top = 1.9
        Width = 11.9
        Height = 3.4
        Alignment = taLeftJustify
        Color = clWhite
        Transparent = False
        Caption = 'Tolvane'
        Font.Name = 'Courier New'
        Font.Size = 8
        Font.Style = [fsItalic]
      end
    end
  end
  object QryEmpresa: SClientDataSet
    FieldDefs = <
      item
        Name = 'COD_EMPR'
        Attributes = [faRequired]
        DataType = ftSmallint
      end
      item
        Name = 'INI_EMPR'
        Attributes = [faRequired, faFixed]
        DataType = ftString
        Size = 10
      end
      item
        Name = 'NOM_EMPR'
        Attributes = [faRequired, faFixed]
        DataType = ftString
        Size = 80
      end
      item
        Name = 'BMP_REPO'
        DataType = ftBlob
      end
      item
        Name = 'NIT_EMPR'
        Attributes = [faRequired]
        DataType = ftFloat
      end
      item
        Name = 'PAI_EMPR'
        DataType = ftSmallint
      end>
    CommandText = ' SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR '
    Params = <
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
      end>
    StoreDefs = True
    SQL.Strings = (
      ' SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR ')
    Company = 0
    SAuditFields = False
  end
  object QryTemp: SClientDataSet
    Company = 0
    SAuditFields = False
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
  end
  object QRTextFilter1: TQRTextFilter
    TextEncoding = DefaultEncoding
  end
  object QRHTMLFilter1: TQRHTMLFilter
    MultiPage = False
    PageLinks = False
    FinalPage = 0
    FirstLastLinks = False
    ConcatCount = 1
    LinkFont.Charset = DEFAULT_CHARSET
    LinkFont.Color = clWindowText
    LinkFont.Name = 'Arial'
    LinkFont.Size = 12
    LinkFont.Style = []
    TextEncoding = AnsiEncoding
  end
  object QRCSVFilter1: TQRCSVFilter
    Separator = ','
    TextEncoding = DefaultEncoding
  end
end
