import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function CaptureRoute() {
  return <PlaceholderScreen route="capture" />;
}
