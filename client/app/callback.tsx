import { useEffect } from 'react';
import { relayPopupReturn } from '@/api/auth';
import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

/** The browser sign-in pop-up lands here and hands its return address to the page that opened it. */
export default function CallbackRoute() {
  useEffect(() => {
    relayPopupReturn();
  }, []);
  return <PlaceholderScreen route="callback" />;
}
