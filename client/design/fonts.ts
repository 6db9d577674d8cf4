// Inter is bundled; "Courier New" is left to the system (fontconfig maps it to a metric-compatible face on Linux).
import '@fontsource/inter/400.css';
import '@fontsource/inter/600.css';
import '@fontsource/inter/700.css';
import '@fontsource/inter/900.css';
import './kit.css';
