import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ProtectedProfileRoute() {
  return <PlaceholderScreen route="(protected)/profile" />;
}
