import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ShareRoute() {
  return <PlaceholderScreen route="share" />;
}
