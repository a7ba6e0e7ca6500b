/*
 * Keeps a constant table of countries and answers lookups into it, either by row index or by
 * alpha-2 code. Each row holds UTF-16 literals for the name, several codes and the region columns;
 * empty literals stand for missing region data. Accessors that take a row index first pass it to
 * CheckIndexInRange under their own method name, and only then read the cell through CellText.
 * Code lookups go through IndexOfAlpha2, a linear scan whose first match wins, and the name
 * lookups build on it. Nothing here writes the table or caches a result, so every lookup scans
 * again from the first row.
 */
#include "base/country_codes.h"

#include "base/exceptions.h"

namespace {

// Name, alpha-2, alpha-3, numeric, subdivision reference, region, sub-region,
// intermediate region, region code, sub-region code, intermediate-region code.
const char16_t* const kCountries[TkvCountryCodes::CountryCount][TkvCountryCodes::ColumnCount] = {
    {u"Afghanistan", u"AF", u"AFG", u"004", u"ISO 3166-2:AF", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Åland Islands", u"AX", u"ALA", u"248", u"ISO 3166-2:AX", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Albania", u"AL", u"ALB", u"008", u"ISO 3166-2:AL", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Algeria", u"DZ", u"DZA", u"012", u"ISO 3166-2:DZ", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"American Samoa", u"AS", u"ASM", u"016", u"ISO 3166-2:AS", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Andorra", u"AD", u"AND", u"020", u"ISO 3166-2:AD", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Angola", u"AO", u"AGO", u"024", u"ISO 3166-2:AO", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Anguilla", u"AI", u"AIA", u"660", u"ISO 3166-2:AI", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Antarctica", u"AQ", u"ATA", u"010", u"ISO 3166-2:AQ", u"", u"", u"", u"", u"", u""},
    {u"Antigua and Barbuda", u"AG", u"ATG", u"028", u"ISO 3166-2:AG", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Argentina", u"AR", u"ARG", u"032", u"ISO 3166-2:AR", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Armenia", u"AM", u"ARM", u"051", u"ISO 3166-2:AM", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Aruba", u"AW", u"ABW", u"533", u"ISO 3166-2:AW", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Australia", u"AU", u"AUS", u"036", u"ISO 3166-2:AU", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Austria", u"AT", u"AUT", u"040", u"ISO 3166-2:AT", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Azerbaijan", u"AZ", u"AZE", u"031", u"ISO 3166-2:AZ", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Bahamas", u"BS", u"BHS", u"044", u"ISO 3166-2:BS", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Bahrain", u"BH", u"BHR", u"048", u"ISO 3166-2:BH", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Bangladesh", u"BD", u"BGD", u"050", u"ISO 3166-2:BD", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Barbados", u"BB", u"BRB", u"052", u"ISO 3166-2:BB", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Belarus", u"BY", u"BLR", u"112", u"ISO 3166-2:BY", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Belgium", u"BE", u"BEL", u"056", u"ISO 3166-2:BE", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Belize", u"BZ", u"BLZ", u"084", u"ISO 3166-2:BZ", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Benin", u"BJ", u"BEN", u"204", u"ISO 3166-2:BJ", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Bermuda", u"BM", u"BMU", u"060", u"ISO 3166-2:BM", u"Americas", u"Northern America", u"", u"019", u"021", u""},
    {u"Bhutan", u"BT", u"BTN", u"064", u"ISO 3166-2:BT", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Bolivia (Plurinational State of)", u"BO", u"BOL", u"068", u"ISO 3166-2:BO", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Bonaire, Sint Eustatius and Saba", u"BQ", u"BES", u"535", u"ISO 3166-2:BQ", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Bosnia and Herzegovina", u"BA", u"BIH", u"070", u"ISO 3166-2:BA", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Botswana", u"BW", u"BWA", u"072", u"ISO 3166-2:BW", u"Africa", u"Sub-Saharan Africa", u"Southern Africa", u"002", u"202", u"018"},
    {u"Bouvet Island", u"BV", u"BVT", u"074", u"ISO 3166-2:BV", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Brazil", u"BR", u"BRA", u"076", u"ISO 3166-2:BR", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"British Indian Ocean Territory", u"IO", u"IOT", u"086", u"ISO 3166-2:IO", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Brunei Darussalam", u"BN", u"BRN", u"096", u"ISO 3166-2:BN", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Bulgaria", u"BG", u"BGR", u"100", u"ISO 3166-2:BG", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Burkina Faso", u"BF", u"BFA", u"854", u"ISO 3166-2:BF", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Burundi", u"BI", u"BDI", u"108", u"ISO 3166-2:BI", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Cabo Verde", u"CV", u"CPV", u"132", u"ISO 3166-2:CV", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Cambodia", u"KH", u"KHM", u"116", u"ISO 3166-2:KH", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Cameroon", u"CM", u"CMR", u"120", u"ISO 3166-2:CM", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Canada", u"CA", u"CAN", u"124", u"ISO 3166-2:CA", u"Americas", u"Northern America", u"", u"019", u"021", u""},
    {u"Cayman Islands", u"KY", u"CYM", u"136", u"ISO 3166-2:KY", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Central African Republic", u"CF", u"CAF", u"140", u"ISO 3166-2:CF", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Chad", u"TD", u"TCD", u"148", u"ISO 3166-2:TD", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Chile", u"CL", u"CHL", u"152", u"ISO 3166-2:CL", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"China", u"CN", u"CHN", u"156", u"ISO 3166-2:CN", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Christmas Island", u"CX", u"CXR", u"162", u"ISO 3166-2:CX", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Cocos (Keeling) Islands", u"CC", u"CCK", u"166", u"ISO 3166-2:CC", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Colombia", u"CO", u"COL", u"170", u"ISO 3166-2:CO", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Comoros", u"KM", u"COM", u"174", u"ISO 3166-2:KM", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Congo", u"CG", u"COG", u"178", u"ISO 3166-2:CG", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Congo (Democratic Republic of the)", u"CD", u"COD", u"180", u"ISO 3166-2:CD", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Cook Islands", u"CK", u"COK", u"184", u"ISO 3166-2:CK", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Costa Rica", u"CR", u"CRI", u"188", u"ISO 3166-2:CR", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Côte d'Ivoire", u"CI", u"CIV", u"384", u"ISO 3166-2:CI", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Croatia", u"HR", u"HRV", u"191", u"ISO 3166-2:HR", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Cuba", u"CU", u"CUB", u"192", u"ISO 3166-2:CU", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Curaçao", u"CW", u"CUW", u"531", u"ISO 3166-2:CW", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Cyprus", u"CY", u"CYP", u"196", u"ISO 3166-2:CY", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Czechia", u"CZ", u"CZE", u"203", u"ISO 3166-2:CZ", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Denmark", u"DK", u"DNK", u"208", u"ISO 3166-2:DK", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Djibouti", u"DJ", u"DJI", u"262", u"ISO 3166-2:DJ", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Dominica", u"DM", u"DMA", u"212", u"ISO 3166-2:DM", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Dominican Republic", u"DO", u"DOM", u"214", u"ISO 3166-2:DO", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Ecuador", u"EC", u"ECU", u"218", u"ISO 3166-2:EC", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Egypt", u"EG", u"EGY", u"818", u"ISO 3166-2:EG", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"El Salvador", u"SV", u"SLV", u"222", u"ISO 3166-2:SV", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Equatorial Guinea", u"GQ", u"GNQ", u"226", u"ISO 3166-2:GQ", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Eritrea", u"ER", u"ERI", u"232", u"ISO 3166-2:ER", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Estonia", u"EE", u"EST", u"233", u"ISO 3166-2:EE", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Eswatini", u"SZ", u"SWZ", u"748", u"ISO 3166-2:SZ", u"Africa", u"Sub-Saharan Africa", u"Southern Africa", u"002", u"202", u"018"},
    {u"Ethiopia", u"ET", u"ETH", u"231", u"ISO 3166-2:ET", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Falkland Islands (Malvinas)", u"FK", u"FLK", u"238", u"ISO 3166-2:FK", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Faroe Islands", u"FO", u"FRO", u"234", u"ISO 3166-2:FO", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Fiji", u"FJ", u"FJI", u"242", u"ISO 3166-2:FJ", u"Oceania", u"Melanesia", u"", u"009", u"054", u""},
    {u"Finland", u"FI", u"FIN", u"246", u"ISO 3166-2:FI", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"France", u"FR", u"FRA", u"250", u"ISO 3166-2:FR", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"French Guiana", u"GF", u"GUF", u"254", u"ISO 3166-2:GF", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"French Polynesia", u"PF", u"PYF", u"258", u"ISO 3166-2:PF", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"French Southern Territories", u"TF", u"ATF", u"260", u"ISO 3166-2:TF", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Gabon", u"GA", u"GAB", u"266", u"ISO 3166-2:GA", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Gambia", u"GM", u"GMB", u"270", u"ISO 3166-2:GM", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Georgia", u"GE", u"GEO", u"268", u"ISO 3166-2:GE", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Germany", u"DE", u"DEU", u"276", u"ISO 3166-2:DE", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Ghana", u"GH", u"GHA", u"288", u"ISO 3166-2:GH", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Gibraltar", u"GI", u"GIB", u"292", u"ISO 3166-2:GI", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Greece", u"GR", u"GRC", u"300", u"ISO 3166-2:GR", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Greenland", u"GL", u"GRL", u"304", u"ISO 3166-2:GL", u"Americas", u"Northern America", u"", u"019", u"021", u""},
    {u"Grenada", u"GD", u"GRD", u"308", u"ISO 3166-2:GD", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Guadeloupe", u"GP", u"GLP", u"312", u"ISO 3166-2:GP", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Guam", u"GU", u"GUM", u"316", u"ISO 3166-2:GU", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Guatemala", u"GT", u"GTM", u"320", u"ISO 3166-2:GT", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Guernsey", u"GG", u"GGY", u"831", u"ISO 3166-2:GG", u"Europe", u"Northern Europe", u"Channel Islands", u"150", u"154", u"830"},
    {u"Guinea", u"GN", u"GIN", u"324", u"ISO 3166-2:GN", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Guinea-Bissau", u"GW", u"GNB", u"624", u"ISO 3166-2:GW", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Guyana", u"GY", u"GUY", u"328", u"ISO 3166-2:GY", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Haiti", u"HT", u"HTI", u"332", u"ISO 3166-2:HT", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Heard Island and McDonald Islands", u"HM", u"HMD", u"334", u"ISO 3166-2:HM", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Holy See", u"VA", u"VAT", u"336", u"ISO 3166-2:VA", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Honduras", u"HN", u"HND", u"340", u"ISO 3166-2:HN", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Hong Kong", u"HK", u"HKG", u"344", u"ISO 3166-2:HK", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Hungary", u"HU", u"HUN", u"348", u"ISO 3166-2:HU", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Iceland", u"IS", u"ISL", u"352", u"ISO 3166-2:IS", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"India", u"IN", u"IND", u"356", u"ISO 3166-2:IN", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Indonesia", u"ID", u"IDN", u"360", u"ISO 3166-2:ID", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Iran (Islamic Republic of)", u"IR", u"IRN", u"364", u"ISO 3166-2:IR", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Iraq", u"IQ", u"IRQ", u"368", u"ISO 3166-2:IQ", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Ireland", u"IE", u"IRL", u"372", u"ISO 3166-2:IE", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Isle of Man", u"IM", u"IMN", u"833", u"ISO 3166-2:IM", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Israel", u"IL", u"ISR", u"376", u"ISO 3166-2:IL", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Italy", u"IT", u"ITA", u"380", u"ISO 3166-2:IT", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Jamaica", u"JM", u"JAM", u"388", u"ISO 3166-2:JM", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Japan", u"JP", u"JPN", u"392", u"ISO 3166-2:JP", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Jersey", u"JE", u"JEY", u"832", u"ISO 3166-2:JE", u"Europe", u"Northern Europe", u"Channel Islands", u"150", u"154", u"830"},
    {u"Jordan", u"JO", u"JOR", u"400", u"ISO 3166-2:JO", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Kazakhstan", u"KZ", u"KAZ", u"398", u"ISO 3166-2:KZ", u"Asia", u"Central Asia", u"", u"142", u"143", u""},
    {u"Kenya", u"KE", u"KEN", u"404", u"ISO 3166-2:KE", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Kiribati", u"KI", u"KIR", u"296", u"ISO 3166-2:KI", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Korea (Democratic People's Republic of)", u"KP", u"PRK", u"408", u"ISO 3166-2:KP", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Korea (Republic of)", u"KR", u"KOR", u"410", u"ISO 3166-2:KR", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Kuwait", u"KW", u"KWT", u"414", u"ISO 3166-2:KW", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Kyrgyzstan", u"KG", u"KGZ", u"417", u"ISO 3166-2:KG", u"Asia", u"Central Asia", u"", u"142", u"143", u""},
    {u"Lao People's Democratic Republic", u"LA", u"LAO", u"418", u"ISO 3166-2:LA", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Latvia", u"LV", u"LVA", u"428", u"ISO 3166-2:LV", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Lebanon", u"LB", u"LBN", u"422", u"ISO 3166-2:LB", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Lesotho", u"LS", u"LSO", u"426", u"ISO 3166-2:LS", u"Africa", u"Sub-Saharan Africa", u"Southern Africa", u"002", u"202", u"018"},
    {u"Liberia", u"LR", u"LBR", u"430", u"ISO 3166-2:LR", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Libya", u"LY", u"LBY", u"434", u"ISO 3166-2:LY", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"Liechtenstein", u"LI", u"LIE", u"438", u"ISO 3166-2:LI", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Lithuania", u"LT", u"LTU", u"440", u"ISO 3166-2:LT", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Luxembourg", u"LU", u"LUX", u"442", u"ISO 3166-2:LU", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Macao", u"MO", u"MAC", u"446", u"ISO 3166-2:MO", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Macedonia (the former Yugoslav Republic of)", u"MK", u"MKD", u"807", u"ISO 3166-2:MK", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Madagascar", u"MG", u"MDG", u"450", u"ISO 3166-2:MG", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Malawi", u"MW", u"MWI", u"454", u"ISO 3166-2:MW", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Malaysia", u"MY", u"MYS", u"458", u"ISO 3166-2:MY", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Maldives", u"MV", u"MDV", u"462", u"ISO 3166-2:MV", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Mali", u"ML", u"MLI", u"466", u"ISO 3166-2:ML", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Malta", u"MT", u"MLT", u"470", u"ISO 3166-2:MT", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Marshall Islands", u"MH", u"MHL", u"584", u"ISO 3166-2:MH", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Martinique", u"MQ", u"MTQ", u"474", u"ISO 3166-2:MQ", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Mauritania", u"MR", u"MRT", u"478", u"ISO 3166-2:MR", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Mauritius", u"MU", u"MUS", u"480", u"ISO 3166-2:MU", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Mayotte", u"YT", u"MYT", u"175", u"ISO 3166-2:YT", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Mexico", u"MX", u"MEX", u"484", u"ISO 3166-2:MX", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Micronesia (Federated States of)", u"FM", u"FSM", u"583", u"ISO 3166-2:FM", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Moldova (Republic of)", u"MD", u"MDA", u"498", u"ISO 3166-2:MD", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Monaco", u"MC", u"MCO", u"492", u"ISO 3166-2:MC", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Mongolia", u"MN", u"MNG", u"496", u"ISO 3166-2:MN", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Montenegro", u"ME", u"MNE", u"499", u"ISO 3166-2:ME", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Montserrat", u"MS", u"MSR", u"500", u"ISO 3166-2:MS", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Morocco", u"MA", u"MAR", u"504", u"ISO 3166-2:MA", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"Mozambique", u"MZ", u"MOZ", u"508", u"ISO 3166-2:MZ", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Myanmar", u"MM", u"MMR", u"104", u"ISO 3166-2:MM", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Namibia", u"NA", u"NAM", u"516", u"ISO 3166-2:NA", u"Africa", u"Sub-Saharan Africa", u"Southern Africa", u"002", u"202", u"018"},
    {u"Nauru", u"NR", u"NRU", u"520", u"ISO 3166-2:NR", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Nepal", u"NP", u"NPL", u"524", u"ISO 3166-2:NP", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Netherlands", u"NL", u"NLD", u"528", u"ISO 3166-2:NL", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"New Caledonia", u"NC", u"NCL", u"540", u"ISO 3166-2:NC", u"Oceania", u"Melanesia", u"", u"009", u"054", u""},
    {u"New Zealand", u"NZ", u"NZL", u"554", u"ISO 3166-2:NZ", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Nicaragua", u"NI", u"NIC", u"558", u"ISO 3166-2:NI", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Niger", u"NE", u"NER", u"562", u"ISO 3166-2:NE", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Nigeria", u"NG", u"NGA", u"566", u"ISO 3166-2:NG", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Niue", u"NU", u"NIU", u"570", u"ISO 3166-2:NU", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Norfolk Island", u"NF", u"NFK", u"574", u"ISO 3166-2:NF", u"Oceania", u"Australia and New Zealand", u"", u"009", u"053", u""},
    {u"Northern Mariana Islands", u"MP", u"MNP", u"580", u"ISO 3166-2:MP", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Norway", u"NO", u"NOR", u"578", u"ISO 3166-2:NO", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Oman", u"OM", u"OMN", u"512", u"ISO 3166-2:OM", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Pakistan", u"PK", u"PAK", u"586", u"ISO 3166-2:PK", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Palau", u"PW", u"PLW", u"585", u"ISO 3166-2:PW", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Palestine, State of", u"PS", u"PSE", u"275", u"ISO 3166-2:PS", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Panama", u"PA", u"PAN", u"591", u"ISO 3166-2:PA", u"Americas", u"Latin America and the Caribbean", u"Central America", u"019", u"419", u"013"},
    {u"Papua New Guinea", u"PG", u"PNG", u"598", u"ISO 3166-2:PG", u"Oceania", u"Melanesia", u"", u"009", u"054", u""},
    {u"Paraguay", u"PY", u"PRY", u"600", u"ISO 3166-2:PY", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Peru", u"PE", u"PER", u"604", u"ISO 3166-2:PE", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Philippines", u"PH", u"PHL", u"608", u"ISO 3166-2:PH", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Pitcairn", u"PN", u"PCN", u"612", u"ISO 3166-2:PN", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Poland", u"PL", u"POL", u"616", u"ISO 3166-2:PL", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Portugal", u"PT", u"PRT", u"620", u"ISO 3166-2:PT", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Puerto Rico", u"PR", u"PRI", u"630", u"ISO 3166-2:PR", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Qatar", u"QA", u"QAT", u"634", u"ISO 3166-2:QA", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Réunion", u"RE", u"REU", u"638", u"ISO 3166-2:RE", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Romania", u"RO", u"ROU", u"642", u"ISO 3166-2:RO", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Russian Federation", u"RU", u"RUS", u"643", u"ISO 3166-2:RU", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Rwanda", u"RW", u"RWA", u"646", u"ISO 3166-2:RW", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Saint Barthélemy", u"BL", u"BLM", u"652", u"ISO 3166-2:BL", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Saint Helena, Ascension and Tristan da Cunha", u"SH", u"SHN", u"654", u"ISO 3166-2:SH", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Saint Kitts and Nevis", u"KN", u"KNA", u"659", u"ISO 3166-2:KN", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Saint Lucia", u"LC", u"LCA", u"662", u"ISO 3166-2:LC", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Saint Martin (French part)", u"MF", u"MAF", u"663", u"ISO 3166-2:MF", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Saint Pierre and Miquelon", u"PM", u"SPM", u"666", u"ISO 3166-2:PM", u"Americas", u"Northern America", u"", u"019", u"021", u""},
    {u"Saint Vincent and the Grenadines", u"VC", u"VCT", u"670", u"ISO 3166-2:VC", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Samoa", u"WS", u"WSM", u"882", u"ISO 3166-2:WS", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"San Marino", u"SM", u"SMR", u"674", u"ISO 3166-2:SM", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Sao Tome and Principe", u"ST", u"STP", u"678", u"ISO 3166-2:ST", u"Africa", u"Sub-Saharan Africa", u"Middle Africa", u"002", u"202", u"017"},
    {u"Saudi Arabia", u"SA", u"SAU", u"682", u"ISO 3166-2:SA", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Senegal", u"SN", u"SEN", u"686", u"ISO 3166-2:SN", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Serbia", u"RS", u"SRB", u"688", u"ISO 3166-2:RS", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Seychelles", u"SC", u"SYC", u"690", u"ISO 3166-2:SC", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Sierra Leone", u"SL", u"SLE", u"694", u"ISO 3166-2:SL", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Singapore", u"SG", u"SGP", u"702", u"ISO 3166-2:SG", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Sint Maarten (Dutch part)", u"SX", u"SXM", u"534", u"ISO 3166-2:SX", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Slovakia", u"SK", u"SVK", u"703", u"ISO 3166-2:SK", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"Slovenia", u"SI", u"SVN", u"705", u"ISO 3166-2:SI", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Solomon Islands", u"SB", u"SLB", u"090", u"ISO 3166-2:SB", u"Oceania", u"Melanesia", u"", u"009", u"054", u""},
    {u"Somalia", u"SO", u"SOM", u"706", u"ISO 3166-2:SO", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"South Africa", u"ZA", u"ZAF", u"710", u"ISO 3166-2:ZA", u"Africa", u"Sub-Saharan Africa", u"Southern Africa", u"002", u"202", u"018"},
    {u"South Georgia and the South Sandwich Islands", u"GS", u"SGS", u"239", u"ISO 3166-2:GS", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"South Sudan", u"SS", u"SSD", u"728", u"ISO 3166-2:SS", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Spain", u"ES", u"ESP", u"724", u"ISO 3166-2:ES", u"Europe", u"Southern Europe", u"", u"150", u"039", u""},
    {u"Sri Lanka", u"LK", u"LKA", u"144", u"ISO 3166-2:LK", u"Asia", u"Southern Asia", u"", u"142", u"034", u""},
    {u"Sudan", u"SD", u"SDN", u"729", u"ISO 3166-2:SD", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"Suriname", u"SR", u"SUR", u"740", u"ISO 3166-2:SR", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Svalbard and Jan Mayen", u"SJ", u"SJM", u"744", u"ISO 3166-2:SJ", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Sweden", u"SE", u"SWE", u"752", u"ISO 3166-2:SE", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"Switzerland", u"CH", u"CHE", u"756", u"ISO 3166-2:CH", u"Europe", u"Western Europe", u"", u"150", u"155", u""},
    {u"Syrian Arab Republic", u"SY", u"SYR", u"760", u"ISO 3166-2:SY", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Taiwan, Province of China", u"TW", u"TWN", u"158", u"ISO 3166-2:TW", u"Asia", u"Eastern Asia", u"", u"142", u"030", u""},
    {u"Tajikistan", u"TJ", u"TJK", u"762", u"ISO 3166-2:TJ", u"Asia", u"Central Asia", u"", u"142", u"143", u""},
    {u"Tanzania, United Republic of", u"TZ", u"TZA", u"834", u"ISO 3166-2:TZ", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Thailand", u"TH", u"THA", u"764", u"ISO 3166-2:TH", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Timor-Leste", u"TL", u"TLS", u"626", u"ISO 3166-2:TL", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Togo", u"TG", u"TGO", u"768", u"ISO 3166-2:TG", u"Africa", u"Sub-Saharan Africa", u"Western Africa", u"002", u"202", u"011"},
    {u"Tokelau", u"TK", u"TKL", u"772", u"ISO 3166-2:TK", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Tonga", u"TO", u"TON", u"776", u"ISO 3166-2:TO", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Trinidad and Tobago", u"TT", u"TTO", u"780", u"ISO 3166-2:TT", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Tunisia", u"TN", u"TUN", u"788", u"ISO 3166-2:TN", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"Turkey", u"TR", u"TUR", u"792", u"ISO 3166-2:TR", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Turkmenistan", u"TM", u"TKM", u"795", u"ISO 3166-2:TM", u"Asia", u"Central Asia", u"", u"142", u"143", u""},
    {u"Turks and Caicos Islands", u"TC", u"TCA", u"796", u"ISO 3166-2:TC", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Tuvalu", u"TV", u"TUV", u"798", u"ISO 3166-2:TV", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Uganda", u"UG", u"UGA", u"800", u"ISO 3166-2:UG", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Ukraine", u"UA", u"UKR", u"804", u"ISO 3166-2:UA", u"Europe", u"Eastern Europe", u"", u"150", u"151", u""},
    {u"United Arab Emirates", u"AE", u"ARE", u"784", u"ISO 3166-2:AE", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"United Kingdom of Great Britain and Northern Ireland", u"GB", u"GBR", u"826", u"ISO 3166-2:GB", u"Europe", u"Northern Europe", u"", u"150", u"154", u""},
    {u"United States of America", u"US", u"USA", u"840", u"ISO 3166-2:US", u"Americas", u"Northern America", u"", u"019", u"021", u""},
    {u"United States Minor Outlying Islands", u"UM", u"UMI", u"581", u"ISO 3166-2:UM", u"Oceania", u"Micronesia", u"", u"009", u"057", u""},
    {u"Uruguay", u"UY", u"URY", u"858", u"ISO 3166-2:UY", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Uzbekistan", u"UZ", u"UZB", u"860", u"ISO 3166-2:UZ", u"Asia", u"Central Asia", u"", u"142", u"143", u""},
    {u"Vanuatu", u"VU", u"VUT", u"548", u"ISO 3166-2:VU", u"Oceania", u"Melanesia", u"", u"009", u"054", u""},
    {u"Venezuela (Bolivarian Republic of)", u"VE", u"VEN", u"862", u"ISO 3166-2:VE", u"Americas", u"Latin America and the Caribbean", u"South America", u"019", u"419", u"005"},
    {u"Viet Nam", u"VN", u"VNM", u"704", u"ISO 3166-2:VN", u"Asia", u"South-eastern Asia", u"", u"142", u"035", u""},
    {u"Virgin Islands (British)", u"VG", u"VGB", u"092", u"ISO 3166-2:VG", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Virgin Islands (U.S.)", u"VI", u"VIR", u"850", u"ISO 3166-2:VI", u"Americas", u"Latin America and the Caribbean", u"Caribbean", u"019", u"419", u"029"},
    {u"Wallis and Futuna", u"WF", u"WLF", u"876", u"ISO 3166-2:WF", u"Oceania", u"Polynesia", u"", u"009", u"061", u""},
    {u"Western Sahara", u"EH", u"ESH", u"732", u"ISO 3166-2:EH", u"Africa", u"Northern Africa", u"", u"002", u"015", u""},
    {u"Yemen", u"YE", u"YEM", u"887", u"ISO 3166-2:YE", u"Asia", u"Western Asia", u"", u"142", u"145", u""},
    {u"Zambia", u"ZM", u"ZMB", u"894", u"ISO 3166-2:ZM", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
    {u"Zimbabwe", u"ZW", u"ZWE", u"716", u"ISO 3166-2:ZW", u"Africa", u"Sub-Saharan Africa", u"Eastern Africa", u"002", u"202", u"014"},
};

// Reads one table cell with no bounds check of its own, so callers must already have checked
// aIndex against the rows and aColumn against the columns. The public accessors check both through
// CheckIndexInRange, and IndexOfAlpha2 keeps its loop index inside the row count. Any new caller
// inside this file has to do the same before calling, because an index outside the array reads
// past it.
QString CellText(int aIndex, int aColumn)
{
    // The literal is null-terminated, so fromUtf16 reads up to the terminator and copies the text
    // into a fresh QString. An empty cell, such as the region cells of the Antarctica row, gives
    // an empty QString rather than an error. The cells are char16_t literals, so accented names
    // like "Åland Islands" or "Côte d'Ivoire" arrive unchanged, with no 8-bit code page involved.
    return QString::fromUtf16(kCountries[aIndex][aColumn]);
}

} // namespace

// Gives the name column of one row. The index counts rows from 0 in table order, and the table is
// ordered by name, not by code. So with the name column first, index 0 gives "Afghanistan" and
// index 1 gives "Åland Islands".
QString TkvCountryCodes::CountryName(int aIndex)
{
    // The allowed range is 0 to CountryCount - 1, inclusive at both ends. The method name is
    // passed as the context so that any report from the check names this accessor. The check must
    // stay ahead of the read, because CellText itself checks nothing.
    CheckIndexInRange(aIndex, 0, CountryCount - 1, QStringLiteral("TkvCountryCodes.CountryName"));
    return CellText(aIndex, colName);
}

// Gives the two-letter code of one row, under the same index rules as CountryName. Calling it with
// the result of IndexOfAlpha2 returns the code as the table stores it, in upper case, whatever
// case the searched code used.
QString TkvCountryCodes::Alpha2(int aIndex)
{
    // The same range check as in CountryName, but with this method's own name as context. A
    // negative index, such as the -1 that IndexOfAlpha2 returns for an unknown code, is handed to
    // the check instead of being read.
    CheckIndexInRange(aIndex, 0, CountryCount - 1, QStringLiteral("TkvCountryCodes.Alpha2"));
    return CellText(aIndex, colAlpha2);
}

// The general accessor behind the other two: any row and any column that the TColumn type names.
// CountryName and Alpha2 give the same results as Cell with the name and alpha-2 columns, but they
// check only the row, because their column is fixed.
QString TkvCountryCodes::Cell(int aIndex, TColumn aColumn)
{
    // The row is checked first and the column second, both under the same context text. A call
    // with a bad row is therefore handed to the row check before the column is looked at.
    CheckIndexInRange(aIndex, 0, CountryCount - 1, QStringLiteral("TkvCountryCodes.Cell"));
    // The column value is cast to int so that a TColumn holding a value outside 0 to ColumnCount -
    // 1 is caught here. Such a value can come from an integer converted to the enum. Without this
    // check it would index past the end of a row in CellText.
    CheckIndexInRange(int(aColumn), 0, ColumnCount - 1, QStringLiteral("TkvCountryCodes.Cell"));
    // Passes the enum straight on as the column number, so the TColumn values must match the
    // column order of the table's rows. That order is the one listed in the comment above the
    // table, from name through the intermediate-region code. Reordering either the enum or the row
    // literals without the other would silently return the wrong cells.
    return CellText(aIndex, aColumn);
}

// Finds the row of a two-letter code by comparing it with each row's alpha-2 cell through
// SameTextAscii. The table is sorted by name, not by code, so no binary search is possible and the
// scan is linear. A code in the last listed row, such as "ZW", is found only after every earlier
// row has been compared. With the second column as alpha-2, "AX" gives 1.
int TkvCountryCodes::IndexOfAlpha2(const QString& aCode)
{
    // Scans rows 0 up to CountryCount - 1 in table order and stops at the first match. If two rows
    // ever held the same code, only the earlier row could be found. Each pass builds a QString
    // from the cell before the comparison, so a single lookup costs up to one conversion per row.
    for (int i = 0; i < CountryCount; ++i)
        if (SameTextAscii(CellText(i, colAlpha2), aCode))
            return i;
    // -1 means that no row matched. Callers must test for it before using the result as an index:
    // CountryNameOfAlpha2 and CountryNamesOfAlpha2Codes do so, while passing -1 to CountryName,
    // Alpha2 or Cell hands it to their range check.
    return -1;
}

// Turns a code into a country name without any error path. An unknown code, for example "XX",
// gives aDefault back unchanged, so callers choose their own fallback, which may be an empty text
// or the code itself.
QString TkvCountryCodes::CountryNameOfAlpha2(const QString& aCode, const QString& aDefault)
{
    // One scan through IndexOfAlpha2. Its -1 result decides which of the two branches below is
    // taken.
    const int i = IndexOfAlpha2(aCode);
    // The name is read through CellText directly rather than CountryName. That is allowed only
    // because i >= 0 has just been tested, and IndexOfAlpha2 never returns a row outside the
    // table. With the name column first, "DE" gives "Germany" and "XX" gives aDefault.
    return i >= 0 ? CellText(i, colName) : aDefault;
}

// Fills aStrings with the names of the given codes in the order of the codes, and drops the
// previous contents first. Codes with no row are skipped without a placeholder, so the result can
// be shorter than aCodes and its positions need not match. Codes ["DE", "XX", "AT"] give
// ["Germany", "Austria"]. A repeated code yields its name once per occurrence. The cost is one
// linear scan per code.
void TkvCountryCodes::CountryNamesOfAlpha2Codes(QStringList aCodes, TStringList& aStrings)
{
    // The guard is created before the first change and destroyed when the method returns, so
    // whatever it does at construction and destruction surrounds the Clear and every Add. That
    // still holds when a call in the loop leaves by an exception.
    StringListUpdateGuard update(aStrings);
    // The list is cleared even when aCodes is empty or holds no known code. Such a call therefore
    // leaves aStrings empty rather than unchanged.
    aStrings.Clear();
    // aCodes is a QStringList held by value, so the loop runs over the method's own list. Clearing
    // or adding to aStrings cannot shorten or change the codes still to be visited.
    for (const QString& code : aCodes) {
        // Each code is looked up on its own, with no cache. A list of n codes therefore makes n
        // scans over the table.
        const int i = IndexOfAlpha2(code);
        // Only found codes add a line. Unknown codes leave no gap, and aStrings receives only
        // names that come from the table.
        if (i >= 0)
            aStrings.Add(CellText(i, colName));
    }
}

// The overload for the program's own string list. It converts the codes once and then shares all
// behaviour with the QStringList version: the clearing, the guard, the skipping of unknown codes
// and the order of the names.
void TkvCountryCodes::CountryNamesOfAlpha2Codes(const TStringList& aCodes, TStringList& aStrings)
{
    // The codes are turned into a QStringList before the call begins, and that list becomes the
    // by-value parameter. So the Clear in the other overload does not lose them, even when aCodes
    // and aStrings are the same list.
    CountryNamesOfAlpha2Codes(aCodes.ToQStringList(), aStrings);
}
