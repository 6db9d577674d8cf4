import { useAuth } from '@/api/auth';
import { usePreferences } from '@/api/account';
import { useOfflineQueueSync } from '@/api/queues';
import { useDesktopClipboardCapture } from '@/capture';
import { useDesktopTrayMenu } from '@/desktop-window';
import {
  useAppIconSync,
  useDeviceLocaleSync,
  useLocaleSync,
  useLockScreenPractice,
  useSessionRegistration,
  useSessionScopedReset,
  useThemeSync,
  useTimezoneSync,
} from '@/hooks';

/** Runs the application-wide hooks once per page, in their fixed order; renders nothing. */
export function AppWideHooks() {
  const { user } = useAuth();
  useSessionScopedReset();
  useOfflineQueueSync();
  useLocaleSync();
  useDeviceLocaleSync();
  useTimezoneSync();
  useThemeSync();
  useAppIconSync();
  useLockScreenPractice();
  useDesktopClipboardCapture();
  const preferences = usePreferences(undefined, { enabled: user !== null });
  useDesktopTrayMenu(preferences.data !== undefined && !preferences.data.onboardingCompletedAt);
  useSessionRegistration();
  return null;
}
