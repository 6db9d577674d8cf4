import type { DeviceType, SessionDeviceRegistration } from '@/api/account';
import clientPackage from '../package.json';

/** The application's version, the same as the application context's. */
export const APP_VERSION: string = clientPackage.version;

interface OsMatch {
  name: string;
  pattern: RegExp;
}

// Order matters: an Android agent also says "Linux", an iPad in desktop mode says "Mac OS X".
const OPERATING_SYSTEMS: readonly OsMatch[] = [
  { name: 'Android', pattern: /Android[ /]?([\d.]+)?/ },
  { name: 'iOS', pattern: /(?:iPhone|iPad|iPod).*?OS ([\d_]+)/ },
  { name: 'Windows', pattern: /Windows NT ([\d.]+)/ },
  { name: 'macOS', pattern: /Mac OS X ([\d_.]+)?/ },
  { name: 'ChromeOS', pattern: /CrOS \S+ ([\d.]+)/ },
  { name: 'Linux', pattern: /Linux/ },
];

function deviceTypeOf(agent: string): DeviceType {
  if (/iPad|Tablet/.test(agent) || (/Android/.test(agent) && !/Mobile/.test(agent))) return 'tablet';
  if (/iPhone|iPod|Mobile|Android/.test(agent)) return 'mobile';
  if (/Windows NT|Macintosh|Mac OS X|Linux|CrOS/.test(agent)) return 'desktop';
  return 'unknown';
}

/** What the user-agent text tells about this device; fields that it does not tell are left out. */
export function deviceRegistrationFromUserAgent(agent: string, appVersion: string = APP_VERSION): SessionDeviceRegistration {
  const registration: SessionDeviceRegistration = { deviceType: deviceTypeOf(agent), appVersion };
  for (const os of OPERATING_SYSTEMS) {
    const match = os.pattern.exec(agent);
    if (!match) continue;
    registration.osName = os.name;
    const version = match[1]?.replace(/_/g, '.');
    if (version) registration.osVersion = version;
    break;
  }
  return registration;
}
